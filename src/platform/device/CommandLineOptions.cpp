#include "platform/device/CommandLineOptions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/Debug.h"

namespace platform {
namespace {

std::string_view StripDashes(std::string_view name) {
    while (!name.empty() && name.front() == '-') name.remove_prefix(1);
    return name;
}

const CommandLineOption* Find(const std::vector<CommandLineOption>& table, std::string_view name) {
    name = StripDashes(name);
    for (const CommandLineOption& o : table)
        if (o.name == name) return &o;
    return nullptr;
}

// One pass over the arguments; `bad` hears of each known option with a missing
// or bad value and returns whether the pass goes on.
std::vector<std::string> ConsumeArgs(const std::vector<CommandLineOption>& table,
                                     const std::vector<std::string>& args,
                                     const std::function<bool(const std::string&)>& bad) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg.size() < 3 || arg.substr(0, 2) != "--") {
            rest.push_back(args[i]);
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (size_t eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const CommandLineOption* o = Find(table, name);
        if (!o) {
            rest.push_back(args[i]);
            continue;
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (o->takesValue) {
            if (i + 1 >= args.size()) {
                if (!bad("option --" + o->name + " needs a value")) break;
                continue;
            }
            value = args[++i];
        }
        if (!o->apply(value) &&
            !bad("option --" + o->name + ": value '" + std::string(value) + "' not understood (--" +
                 o->name + " " + o->help + ")"))
            break;
    }
    return rest;
}

}  // namespace

bool CommandLineOptions::Apply(const std::vector<CommandLineOption>& table, std::string_view name,
                               std::string_view value) {
    const CommandLineOption* o = Find(table, name);
    return o && o->apply(value);
}

std::vector<std::string> CommandLineOptions::Consume(const std::vector<CommandLineOption>& table,
                                                     const std::vector<std::string>& args) {
    return ConsumeArgs(table, args, [](const std::string& message) {
        Debug::LogError(message);
        return true;
    });
}

std::optional<std::vector<std::string>> CommandLineOptions::Consume(
    const std::vector<CommandLineOption>& table, const std::vector<std::string>& args,
    std::string& error) {
    error.clear();
    auto rest = ConsumeArgs(table, args, [&](const std::string& message) {
        error = message;
        return false;
    });
    if (!error.empty()) return std::nullopt;
    return rest;
}

std::string CommandLineOptions::Usage(const std::vector<CommandLineOption>& table) {
    std::string out;
    for (const CommandLineOption& o : table) out += "  --" + o.name + " " + o.help + "\n";
    return out;
}

std::string CommandLineOptions::Lower(std::string_view v) {
    std::string s(v);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::optional<bool> CommandLineOptions::ParseBool(std::string_view v) {
    std::string s = Lower(v);
    if (s.empty() || s == "1" || s == "on" || s == "true" || s == "yes") return true;
    if (s == "0" || s == "off" || s == "false" || s == "no") return false;
    return std::nullopt;
}

std::optional<int> CommandLineOptions::ParseInt(std::string_view v) {
    int out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || end != v.data() + v.size() || v.empty()) return std::nullopt;
    return out;
}

std::optional<float> CommandLineOptions::ParseFloat(std::string_view v) {
    std::string s(v);
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    float out = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(out)) return std::nullopt;
    return out;
}

std::optional<std::pair<int, int>> CommandLineOptions::ParseSize(std::string_view v) {
    size_t x = v.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto w = ParseInt(v.substr(0, x));
    auto h = ParseInt(v.substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
    return std::pair{*w, *h};
}

}  // namespace platform
