/*
 * Writes the level editor's records as JSON objects, each field under a key of its own name; the
 * block and exit objects are made first and then placed inside the level's object.
 */
#include "puzzle/BlockLevel.h"

namespace Velkor_slidebox {

using platform::JSONNode;

JSONNode BlockNode::SaveToJSON() const {
    JSONNode o = JSONNode::Object();
    o.Set("x", x);
    o.Set("y", y);
    o.Set("w", w);
    o.Set("h", h);
    return o;
}

JSONNode ExitArea::SaveToJSON() const {
    JSONNode o = JSONNode::Object();
    o.Set("x", x);
    o.Set("y", y);
    return o;
}

JSONNode BlockLevel::SaveToJSON() const {
    JSONNode o = JSONNode::Object();
    o.Set("b", b);
    o.Set("e", e);
    o.Set("w", w);
    o.Set("h", h);
    return o;
}

}  // namespace Velkor_slidebox
