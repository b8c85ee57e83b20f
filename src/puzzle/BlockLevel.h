// The level editor's record classes: one block, the exit, and the level they
// make, each written as the JSON object of a level file line.
#pragma once

#include "platform/json/JSONNode.h"

namespace Velkor_slidebox {

struct BlockNode {
    int w = 0;
    int h = 0;
    int x = 0;
    int y = 0;
    // {"x", "y", "w", "h"}
    platform::JSONNode SaveToJSON() const;
};

struct ExitArea {
    int x = 0;
    int y = 0;
    // {"x", "y"}
    platform::JSONNode SaveToJSON() const;
};

struct BlockLevel {
    platform::JSONNode b = platform::JSONNode::Array();
    platform::JSONNode e = platform::JSONNode::Object();
    int w = 0;
    int h = 0;
    // {"b", "e", "w", "h"}
    platform::JSONNode SaveToJSON() const;
};

}  // namespace Velkor_slidebox
