/*
 * Keeps a bounded history of log entries behind one mutex and hands each new entry to stderr and a
 * listener as well. The Log calls all end in Write, which stores and echoes under the lock and
 * calls the listener after releasing it. Readers take the same lock and return copies or plain
 * values, so no reference to the stored history gets out.
 */
#include "platform/core/Debug.h"

#include <cstdio>
#include <mutex>

#include "platform/core/History.h"

namespace platform {
namespace {
struct LogState {
    std::mutex mutex;
    History<LogEntry> entries{Debug::kDefaultCapacity};
    bool echo = false;
    std::function<void(const LogEntry&)> listener;
};
LogState& State() {
    static LogState s;
    return s;
}
void Write(LogType type, std::string_view message) {
    LogState& s = State();
    std::function<void(const LogEntry&)> listener;
    LogEntry entry{type, std::string(message)};
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.entries.push_back(entry);
        // Copied here and called after the lock is released: std::mutex is not recursive, so a
        // listener that reads Entries would otherwise deadlock. The copy also outlives a
        // SetListener made by another thread during the call.
        listener = s.listener;
        if (s.echo) {
            const char* prefix = type == LogType::Error ? "error: " : type == LogType::Warning ? "warning: " : "";
            std::fprintf(stderr, "%s%s\n", prefix, entry.message.c_str());
        }
    }
    if (listener) listener(entry);
}
}  // namespace

void Debug::Log(std::string_view m) { Write(LogType::Log, m); }
void Debug::LogWarning(std::string_view m) { Write(LogType::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogType::Error, m); }

std::vector<LogEntry> Debug::Entries() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().entries.ToVector();
}
void Debug::Clear() {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().entries.clear();
}
bool Debug::Contains(std::string_view text) {
    std::lock_guard<std::mutex> lock(State().mutex);
    for (const LogEntry& e : State().entries)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}
void Debug::SetCapacity(size_t entries) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().entries.SetCapacity(entries);
}
size_t Debug::Dropped() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().entries.dropped();
}
void Debug::SetEcho(bool on) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().echo = on;
}
void Debug::SetListener(std::function<void(const LogEntry&)> listener) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().listener = std::move(listener);
}

}  // namespace platform
