// Command-line switches of the device profile and the simulated SDKs. Each owner
// keeps a table of its options; the front ends pass their arguments through the
// tables in turn, and tests apply single options by name.
//
//   --memory 1024   --screen=1280x720   --offline
//
// Names may be given with or without the leading "--". A flag takes no value on
// the command line; through ApplyOption it also accepts "on"/"off" style values.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct CommandLineOption {
    std::string name;  // without "--"
    bool takesValue;
    std::string help;  // one line for the usage text, value first: "MB  system memory"
    // Applies the value (empty for a flag given on the command line); false when
    // the value is not understood.
    std::function<bool(std::string_view value)> apply;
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
    // "  --name VALUE  help" lines.
    static std::string Usage(const std::vector<CommandLineOption>& table);

    // Value parsers shared by the tables.
    static std::optional<bool> ParseBool(std::string_view v);  // empty counts as true
    static std::optional<int> ParseInt(std::string_view v);
    static std::optional<float> ParseFloat(std::string_view v);
    // "1280x720" -> {1280, 720}; both parts positive.
    static std::optional<std::pair<int, int>> ParseSize(std::string_view v);
    static std::string Lower(std::string_view v);
};

}  // namespace platform
