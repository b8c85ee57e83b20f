// Loader of the puzzle's level files: the levels of difficulty d are the lines of
// the text resource "slidebox/d", one JSON record per line.
#pragma once

#include <string>
#include <vector>

#include "platform/json/JSONNode.h"

namespace Velkor_slidebox {

class Datas {
public:
    // The lines of dataName + "/" + GameData::difficulty, split at every line
    // feed with empty pieces kept. A missing file gives no lines and a log line.
    std::vector<std::string> getData(const std::string& dataName);

    // Record `level` of `lines`. A line that is missing, empty, not valid JSON,
    // not an object, or with a board side outside 0..kMaxBoardSide is logged as
    // an error naming the level and gives a null record, which builds as an
    // empty board. `source` names the file in the log line.
    static platform::JSONNode parseLevel(const std::vector<std::string>& lines, int level,
                                         const std::string& source);

    static constexpr int kMaxBoardSide = 64;
};

}  // namespace Velkor_slidebox
