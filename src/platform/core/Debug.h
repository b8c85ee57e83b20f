// The engine's log: game and engine lines go to a sink that tests can read,
// and to stderr when echo is on. Safe to call from any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogType { Log, Warning, Error };

struct LogEntry {
    LogType type;
    std::string message;
};

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // Everything logged since the last Clear, in order.
    static std::vector<LogEntry> Entries();
    static void Clear();
    // True when some entry's message contains `text`.
    static bool Contains(std::string_view text);
    // Echo to stderr (on by default in executables, off in tests).
    static void SetEcho(bool on);
    // An extra listener (the headless runner prints through it). Empty to remove.
    static void SetListener(std::function<void(const LogEntry&)> listener);
};

}  // namespace platform
