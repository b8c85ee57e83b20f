/*
 * Matches arguments against a table of options, hands each value to the option's callback and
 * returns the arguments the table does not know. Both Consume overloads share the pass in
 * ConsumeArgs and differ in what they do on a bad value: one logs it and goes on, the other keeps
 * the message and stops. Flag, Whole, Count and Number put a Parse function in front of the
 * caller's setter, so the setter sees accepted values only; Text leaves the reading to its caller.
 * Options applied before a stop stay applied, as nothing is rolled back.
 */
#include "platform/device/CommandLineOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/Debug.h"

namespace platform {
namespace {

// Takes off every leading dash, so "memory", "-memory" and "--memory" all find the same option.
std::string_view StripDashes(std::string_view name) {
    while (!name.empty() && name.front() == '-') name.remove_prefix(1);
    return name;
}

// The first entry wins when a name occurs twice. The result points into `table` and is good only
// as long as the table is unchanged.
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
        // Plain words, single-dash switches and a bare "--" are not options here and go back to
        // the caller.
        if (arg.size() < 3 || arg.substr(0, 2) != "--") {
            rest.push_back(args[i]);
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Only the first '=' splits, so "--name=a=b" gives the value "a=b".
        if (size_t eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const CommandLineOption* o = Find(table, name);
        if (!o) {
            // Handed back whole, with any "=value" still attached, so that the caller can offer it
            // to another table.
            rest.push_back(args[i]);
            continue;
        }
        std::string_view value;
        // An inline value is used even for a flag, so "--name=off" can switch one off; a flag
        // without one gets the empty value.
        if (inlineValue) {
            value = *inlineValue;
        } else if (o->takesValue) {
            if (i + 1 >= args.size()) {
                if (!bad("option --" + o->name + " needs a value")) break;
                continue;
            }
            // The next argument is the value whatever it looks like: "-5" works as a number, and
            // an option name in this place is consumed as text.
            value = args[++i];
        }
        // `take` explains a refusal itself; with `apply` the message is put together here from the
        // help text. Either way `bad` is called only after a refusal, and its false ends the pass.
        if (o->take) {
            if (const std::string why = o->take(value); !why.empty() && !bad(why)) break;
        } else if (!o->apply(value) &&
                   !bad("option --" + o->name + ": value '" + std::string(value) +
                        "' not understood (--" + o->name + " " + o->help + ")")) {
            break;
        }
    }
    return rest;
}

}  // namespace

bool CommandLineOptions::Apply(const std::vector<CommandLineOption>& table, std::string_view name,
                               std::string_view value) {
    const CommandLineOption* o = Find(table, name);
    // Goes through `apply` even where `take` is set, so an entry needs a working `apply` to be
    // usable by name.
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
    // An empty `error` is the sign of success below, so text left from an earlier call must go
    // first.
    error.clear();
    auto rest = ConsumeArgs(table, args, [&](const std::string& message) {
        error = message;
        return false;
    });
    if (!error.empty()) return std::nullopt;
    return rest;
}

std::string CommandLineOptions::Usage(const std::vector<CommandLineOption>& table) {
    // "VALUE  what it is": the value goes beside the name, the rest in a column.
    struct Line {
        std::string left, text;
    };
    std::vector<Line> lines;
    size_t width = 0;
    for (const CommandLineOption& o : table) {
        if (o.help.empty()) continue;
        // Two spaces part the value from the text: "MB  system memory" gives "MB" and "system
        // memory". Help that starts with the two spaces has no value part, and help without them
        // is all value.
        const size_t gap = o.help.find("  ");
        const std::string value = o.help.substr(0, gap);
        Line l{"--" + o.name + (value.empty() ? "" : " " + value),
               gap == std::string::npos ? "" : o.help.substr(gap + 2)};
        width = std::max(width, l.left.size());
        lines.push_back(std::move(l));
    }
    // Caps the column so that one long option does not push all texts to the right. At width 24,
    // "--memory MB" (11 characters) is followed by 24 - 11 + 2 = 15 spaces; a left part of 24 or
    // more gets just two.
    width = std::min<size_t>(width, 24);
    std::string out;
    for (const Line& l : lines) {
        out += "  " + l.left;
        if (!l.text.empty())
            out += std::string(l.left.size() < width ? width - l.left.size() + 2 : 2, ' ') + l.text;
        out += "\n";
    }
    return out;
}

namespace {

std::string Refused(const std::string& name, std::string_view value, const std::string& expected) {
    return "option --" + name + ": bad value \"" + std::string(value) + "\" (" + expected + ")";
}

// "1000", "0.5": the shortest form that reads back the same.
std::string Shown(double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

}  // namespace

CommandLineOption CommandLineOptions::Flag(std::string name, std::string help,
                                           std::function<void(bool)> set) {
    // Only `apply` is set, so ConsumeArgs words the refusal for a flag. An empty value parses as
    // true, which is how a bare "--name" switches it on.
    return {std::move(name), false, std::move(help), [set = std::move(set)](std::string_view v) {
                const auto on = ParseBool(v);
                if (on) set(*on);
                return on.has_value();
            }};
}

CommandLineOption CommandLineOptions::Whole(std::string name, std::string help, int64_t min,
                                            int64_t max, std::function<void(int64_t)> set) {
    const std::string expected =
        "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    // `name` is copied, not moved, because the lambda below needs it for its message.
    CommandLineOption o{name, true, std::move(help), nullptr};
    o.take = [name, min, max, expected, set = std::move(set)](std::string_view v) -> std::string {
        const auto n = ParseInt64(v);
        if (!n || *n < min || *n > max) return Refused(name, v, expected);
        set(*n);
        return "";
    };
    // Both routes run the same check and setter. The lambda holds its own copy of `take`, and with
    // it of `set`, so state that a setter stores by value is not shared between the two.
    o.apply = [take = o.take](std::string_view v) { return take(v).empty(); };
    return o;
}

CommandLineOption CommandLineOptions::Count(std::string name, std::string help,
                                            std::function<void(uint64_t)> set) {
    CommandLineOption o{name, true, std::move(help), nullptr};
    o.take = [name, set = std::move(set)](std::string_view v) -> std::string {
        const auto n = ParseUInt64(v);
        // No range check is needed: a sign, stray text or a number too big for 64 bits already
        // fails to parse.
        if (!n) return Refused(name, v, "a whole number from 0 to 18446744073709551615");
        set(*n);
        return "";
    };
    o.apply = [take = o.take](std::string_view v) { return take(v).empty(); };
    return o;
}

CommandLineOption CommandLineOptions::Number(std::string name, std::string help, Range range,
                                             std::function<void(double)> set) {
    const std::string expected =
        range.aboveMin ? "a number above " + Shown(range.min) + ", at most " + Shown(range.max)
                       : "a number from " + Shown(range.min) + " to " + Shown(range.max);
    CommandLineOption o{name, true, std::move(help), nullptr};
    o.take = [name, range, expected, set = std::move(set)](std::string_view v) -> std::string {
        const auto x = ParseDouble(v);
        // With min 0, max 5 and aboveMin, "0" is refused as not "a number above 0, at most 5",
        // while "0.5" passes.
        if (!x || *x < range.min || (range.aboveMin && *x == range.min) || *x > range.max)
            return Refused(name, v, expected);
        set(*x);
        return "";
    };
    o.apply = [take = o.take](std::string_view v) { return take(v).empty(); };
    return o;
}

CommandLineOption CommandLineOptions::Text(std::string name, std::string help,
                                           std::function<std::string(std::string_view)> take) {
    // The caller's `take` must return an empty string for a value it accepts; any other text
    // counts as a refusal and is reported as it stands.
    CommandLineOption o{std::move(name), true, std::move(help), nullptr};
    o.take = std::move(take);
    o.apply = [take = o.take](std::string_view v) { return take(v).empty(); };
    return o;
}

std::string CommandLineOptions::Lower(std::string_view v) {
    std::string s(v);
    // The cast matters: std::tolower is undefined for the negative values a plain char can hold.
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
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12ab"; a number too big for int is caught through `ec`. Leading spaces and a plus sign are
    // refused as well.
    if (ec != std::errc() || end != v.data() + v.size() || v.empty()) return std::nullopt;
    return out;
}

std::optional<int64_t> CommandLineOptions::ParseInt64(std::string_view v) {
    int64_t out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || end != v.data() + v.size() || v.empty()) return std::nullopt;
    return out;
}

std::optional<uint64_t> CommandLineOptions::ParseUInt64(std::string_view v) {
    // from_chars takes no sign for an unsigned type, so "-1" cannot wrap.
    uint64_t out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || end != v.data() + v.size() || v.empty()) return std::nullopt;
    return out;
}

std::optional<double> CommandLineOptions::ParseDouble(std::string_view v) {
    double out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // from_chars also reads "inf" and "nan", which would slip through or upset later range checks.
    if (ec != std::errc() || end != v.data() + v.size() || v.empty() || !std::isfinite(out))
        return std::nullopt;
    return out;
}

std::optional<float> CommandLineOptions::ParseFloat(std::string_view v) {
    // strtof needs a terminated string, which a view does not promise, hence the copy. Unlike
    // from_chars it skips leading spaces and accepts a plus sign.
    std::string s(v);
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    float out = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(out)) return std::nullopt;
    return out;
}

std::optional<float> CommandLineOptions::ParseSeconds(std::string_view v) {
    const auto s = ParseDouble(v);
    // Compared as a double, before the narrowing to float can round the value.
    if (!s || *s < 0 || *s > kMaxSeconds) return std::nullopt;
    return static_cast<float>(*s);
}

std::optional<std::pair<int, int>> CommandLineOptions::ParseSize(std::string_view v) {
    // Splits at the first x, so "1280x720x2" leaves "720x2" as the height, which ParseInt refuses;
    // a missing side is empty and refused too.
    size_t x = v.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto w = ParseInt(v.substr(0, x));
    auto h = ParseInt(v.substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
    return std::pair{*w, *h};
}

}  // namespace platform
