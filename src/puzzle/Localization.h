// The puzzle's text table: one key=value text resource per language, the
// chosen language's table, and a notification for labels when it changes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"
#include "puzzle/Singleton.h"

namespace Velkor_slidebox {

class Localization : public Singleton<Localization> {
public:
    CARPARK_REFLECT(Localization);
    using Table = std::map<std::string, std::string>;

    std::vector<std::shared_ptr<platform::TextAsset>> languages;
    std::map<std::string, Table> data;
    Table CurrentData;
    platform::Event<> onLocalize;

    // The first call reads every language file into data; then the table of
    // file id becomes CurrentData (when there is such a file) and onLocalize fires.
    void SetLanguage(int id);
    // The text of key in the chosen language (the first one when none is
    // chosen yet), or key itself when there is none.
    std::string GetString(const std::string& key);
    static std::string Get(const std::string& key);

    // One language file: "key = value" lines, "\n" in a value is a line break;
    // blank lines and lines starting with "#" are skipped. A line without "="
    // is ignored and a key given twice keeps its first value; both are logged
    // as errors of the file (`fileName` names it) with the line number.
    static Table ParseText(const std::string& text, const std::string& fileName);

    bool hasLanguage() const { return hasLanguage_; }

private:
    bool parsed_ = false;
    bool hasLanguage_ = false;
};

}  // namespace Velkor_slidebox
