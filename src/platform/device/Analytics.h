// The engine's analytics service: custom events, each appended as one JSON line
// to a local file, the last ones also kept in memory for tests.
//
// Like the preference store, the sink works in memory only until Open is called;
// the front ends open it at start, tests open a temporary file when they want to
// read the lines back. Thread-safe.
//
// A line: {"frame":12,"name":"Level3","params":{"coins":300},"time":41.5}
// ("frame" and "time" are the engine's frame count and realtime since start).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

using AnalyticsValue = std::variant<std::string, int64_t, double>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

enum class AnalyticsResult { Ok, AnalyticsDisabled, InvalidData };

struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;
};

class Analytics {
public:
    Analytics() = delete;

    // While false, events are refused with AnalyticsDisabled.
    static void SetEnabled(bool enabled);
    static bool enabled();

    // An empty name is InvalidData. A file that cannot be written is logged once;
    // events still reach the memory list.
    static AnalyticsResult CustomEvent(std::string_view name, const AnalyticsParams& params = {});

    // Appends to `path`; an empty path means analytics.jsonl in the data folder
    // ($CARPARK_DATA_DIR, else $XDG_DATA_HOME/carpark, else ~/.local/share/carpark).
    // False when no folder could be made; the sink stays in memory.
    static bool Open(const std::string& path = "");
    static void Close();
    // The file being written, or empty.
    static std::string Path();
    static std::string DefaultPath();

    // The last kKeptEvents events, in order (the file, once open, has them all).
    static std::vector<AnalyticsEvent> Events();
    static constexpr size_t kKeptEvents = 1000;
    // Closes the file, forgets the events and enables the sink again.
    static void Reset();
};

}  // namespace platform
