/*
 * Turns language files of "key = value" lines into lookup tables and answers text requests from
 * the current one. The files are parsed once, on the first SetLanguage(), which then picks a table
 * by index and notifies listeners. A lookup that finds nothing returns the key itself, so a
 * missing text shows up as its key.
 */
#include "puzzle/Localization.h"

#include "platform/core/Debug.h"
#include "platform/core/Reflection.h"

namespace Velkor_slidebox {

namespace {
std::string Trim(const std::string& s) {
    // The set includes "\r", so lines ending in "\r\n" leave no stray character in a value.
    const char* ws = " \t\r\n\f\v";
    const size_t a = s.find_first_not_of(ws);
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(ws);
    return s.substr(a, b - a + 1);
}
}  // namespace

Localization::Table Localization::ParseText(const std::string& text, const std::string& fileName) {
    Table table;
    size_t from = 0;
    int lineNo = 0;
    // The last line needs no line feed: lf then becomes the text size, and from moves past it,
    // which ends the loop.
    while (from <= text.size()) {
        size_t lf = text.find('\n', from);
        if (lf == std::string::npos) lf = text.size();
        const std::string line = text.substr(from, lf - from);
        from = lf + 1;
        ++lineNo;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            // Blank lines and "#" comments are the file's own; anything else
            // was meant as a text and would show as its bare key.
            const std::string text = Trim(line);
            if (!text.empty() && text[0] != '#')
                platform::Debug::LogError("Localization: " + fileName + " line " +
                                          std::to_string(lineNo) + ": no \"=\" in \"" + text +
                                          "\"; the line is ignored");
            continue;
        }
        // Only the first "=" separates, so "a = b=c" gives key "a" and value "b=c".
        const std::string key = Trim(line.substr(0, eq));
        std::string value = Trim(line.substr(eq + 1));
        // A backslash followed by n in the file becomes a real line break.
        for (size_t at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at + 1))
            value.replace(at, 2, "\n");
        if (!table.emplace(key, std::move(value)).second)
            platform::Debug::LogError("Localization: " + fileName + " line " +
                                      std::to_string(lineNo) + ": duplicate key \"" + key +
                                      "\"; the first value is kept");
    }
    return table;
}

void Localization::SetLanguage(int id) {
    if (!parsed_) {
        parsed_ = true;
        data.clear();
        for (const auto& file : languages) {
            if (!file) continue;
            if (data.count(file->name)) {
                platform::Debug::LogError("Localization: two language files are named \"" +
                                          file->name + "\"; the first is kept");
                continue;
            }
            data[file->name] = ParseText(file->text, file->name);
        }
    }
    // An index out of range or an empty slot keeps the current language and notifies no one.
    if (id >= 0 && static_cast<size_t>(id) < languages.size() &&
        languages[static_cast<size_t>(id)]) {
        CurrentData = data[languages[static_cast<size_t>(id)]->name];
        // Set before the event, so a listener that calls GetString() does not start SetLanguage()
        // again.
        hasLanguage_ = true;
        onLocalize.Invoke();
    }
}

std::string Localization::GetString(const std::string& key) {
    // The first lookup selects language 0 if none has been chosen yet.
    if (!hasLanguage_ && !languages.empty()) SetLanguage(0);
    auto it = CurrentData.find(key);
    return it == CurrentData.end() ? key : it->second;
}

std::string Localization::Get(const std::string& key) {
    Localization* loc = Instance();
    return loc ? loc->GetString(key) : key;
}

void Localization::Reflect(platform::ComponentBuilder<Localization>& r) {
    r.FIELD(languages);
}

}  // namespace Velkor_slidebox
