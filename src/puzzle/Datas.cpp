/*
 * Reads a difficulty's level file and turns one of its lines into a checked JSON record. getData
 * splits the text into lines, and parseLevel picks one by its zero-based number and tests it step
 * by step. Failures are logged and come back as an empty list or a null record, so callers go on
 * without a separate error path.
 */
#include "puzzle/Datas.h"

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "puzzle/GameData.h"

namespace Velkor_slidebox {

using platform::Debug;
using platform::JSONNode;

std::vector<std::string> Datas::getData(const std::string& dataName) {
    const std::string path = dataName + "/" + std::to_string(GameData::difficulty);
    std::vector<std::string> lines;
    auto text = platform::Resources::Load<platform::TextAsset>(path);
    if (!text) {
        Debug::LogError("slidebox: level file \"" + path + "\" not found");
        return lines;
    }
    const std::string& t = text->text;
    size_t from = 0;
    while (true) {
        const size_t lf = t.find('\n', from);
        // Without a further line feed the rest becomes the last piece, even when it is empty:
        // "a\nb\n" gives "a", "b" and "". Line numbers therefore stay equal to positions in the
        // file.
        if (lf == std::string::npos) {
            lines.push_back(t.substr(from));
            break;
        }
        lines.push_back(t.substr(from, lf - from));
        from = lf + 1;
    }
    return lines;
}

JSONNode Datas::parseLevel(const std::vector<std::string>& lines, int level,
                           const std::string& source) {
    const std::string where =
        "slidebox: level " + std::to_string(level) + " of \"" + source + "\": ";
    if (level < 0 || static_cast<size_t>(level) >= lines.size()) {
        Debug::LogError(where + "no such line (the file has " + std::to_string(lines.size()) +
                        "); the board is left empty");
        return JSONNode();
    }
    const std::string& line = lines[static_cast<size_t>(level)];
    // The split leaves a carriage return at the end of a line from a CR LF file, so a line with
    // nothing but that or blanks counts as empty here instead of failing as bad JSON.
    if (line.find_first_not_of(" \t\r") == std::string::npos) {
        Debug::LogError(where + "the line is empty; the board is left empty");
        return JSONNode();
    }
    JSONNode record;
    std::string error;
    if (!JSONNode::TryParse(line, record, error)) {
        Debug::LogError(where + "not valid JSON (" + error + "); the board is left empty");
        return JSONNode();
    }
    if (!record.IsObject()) {
        Debug::LogError(where + "not a JSON object; the board is left empty");
        return JSONNode();
    }
    // Both sides are tested before the record is handed out, since GameData copies them into its
    // grid sizes; 0 and 64 pass, -1 and 65 do not.
    for (const char* side : {"w", "h"}) {
        const int v = record[side].AsInt();
        if (v < 0 || v > kMaxBoardSide) {
            Debug::LogError(where + "\"" + side + "\" is " + std::to_string(v) + ", outside 0.." +
                            std::to_string(kMaxBoardSide) + "; the board is left empty");
            return JSONNode();
        }
    }
    return record;
}

}  // namespace Velkor_slidebox
