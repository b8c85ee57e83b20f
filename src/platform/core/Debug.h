// The engine's log: game and engine lines go to a sink that tests can read,
// and to stderr when echo is on. Safe to call from any thread.
#pragma once

#include <cstddef>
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

    // What was logged since the last Clear, in order: the last
    // kDefaultCapacity entries (or SetCapacity's), so that a long session
    // keeps a bounded log in memory. Echo and the listener see every entry.
    static std::vector<LogEntry> Entries();
    static void Clear();
    // True when one of the kept entries contains `text`.
    static bool Contains(std::string_view text);
    static constexpr size_t kDefaultCapacity = 1000;
    static void SetCapacity(size_t entries);
    // Entries that no longer fit since the last Clear.
    static size_t Dropped();
    // Echo to stderr (on by default in executables, off in tests).
    static void SetEcho(bool on);
    // An extra listener (the headless runner prints through it). Empty to remove.
    static void SetListener(std::function<void(const LogEntry&)> listener);
};

}  // namespace platform
