// Command-line switches. Each owner keeps a table of its options (the device
// profile, the simulated SDKs, a front end); the front ends pass their
// arguments through the tables, and tests apply single options by name.
//
//   --memory 1024   --screen=1280x720   --offline
//
// Names may be given with or without the leading "--". A flag takes no value on
// the command line; through ApplyOption it also accepts "on"/"off" style values.
//
// The builders below (Flag, Whole, Count, Number, Text) make options of the
// common kinds: the value is read whole, checked against its range, and only
// then handed on; a bad one is refused with a line saying what was expected.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct CommandLineOption {
    std::string name;  // without "--"
    bool takesValue;
    // One line for the usage text, value first: "MB  system memory". Empty for
    // an alias, which the usage text leaves out.
    std::string help;
    // Applies the value (empty for a flag given on the command line); false when
    // the value is not understood.
    std::function<bool(std::string_view value)> apply;
    // When set, used instead of `apply`: "" when the value was taken, otherwise
    // one line that names the option and says what is wrong with the value.
    std::function<std::string(std::string_view value)> take = {};
};

class CommandLineOptions {
public:
    CommandLineOptions() = delete;

    // True when `name` is in the table and its value was understood.
    static bool Apply(const std::vector<CommandLineOption>& table, std::string_view name,
                      std::string_view value);
    // Applies every argument the table knows and returns the others in order. A
    // known option with a missing or bad value is logged as an error and dropped.
    static std::vector<std::string> Consume(const std::vector<CommandLineOption>& table,
                                            const std::vector<std::string>& args);
    // The same for a front end's command line, where a bad value ends the run:
    // the pass stops at the first known option with a missing or bad value and
    // returns nullopt, with `error` one line naming the option and the value.
    static std::optional<std::vector<std::string>> Consume(
        const std::vector<CommandLineOption>& table, const std::vector<std::string>& args,
        std::string& error);
    // "  --name VALUE  help" lines, the help texts in one column.
    static std::string Usage(const std::vector<CommandLineOption>& table);

    // Options of the common kinds. `help` is as in the table ("N  what it is").
    static CommandLineOption Flag(std::string name, std::string help,
                                  std::function<void(bool)> set);
    // A whole number in [min, max].
    static CommandLineOption Whole(std::string name, std::string help, int64_t min, int64_t max,
                                   std::function<void(int64_t)> set);
    // A whole number from 0 to 2^64 - 1.
    static CommandLineOption Count(std::string name, std::string help,
                                   std::function<void(uint64_t)> set);
    // A finite number from `min` to `max`; with `aboveMin` the minimum itself is refused.
    struct Range {
        double min;
        double max;
        bool aboveMin = false;
    };
    static CommandLineOption Number(std::string name, std::string help, Range range,
                                    std::function<void(double)> set);
    // Any text, read by `take` as the table's `take` above.
    static CommandLineOption Text(std::string name, std::string help,
                                  std::function<std::string(std::string_view)> take);

    // Value parsers shared by the tables; each reads the whole value.
    static std::optional<bool> ParseBool(std::string_view v);  // empty counts as true
    static std::optional<int> ParseInt(std::string_view v);
    static std::optional<int64_t> ParseInt64(std::string_view v);
    static std::optional<uint64_t> ParseUInt64(std::string_view v);  // no sign
    static std::optional<float> ParseFloat(std::string_view v);      // finite
    static std::optional<double> ParseDouble(std::string_view v);    // finite
    // A delay or duration: from 0 to a day (kMaxSeconds), so that it stays
    // well inside any clock it is added to.
    static constexpr double kMaxSeconds = 86400;
    static std::optional<float> ParseSeconds(std::string_view v);
    // "1280x720" -> {1280, 720}; both parts positive.
    static std::optional<std::pair<int, int>> ParseSize(std::string_view v);
    static std::string Lower(std::string_view v);
};

}  // namespace platform
