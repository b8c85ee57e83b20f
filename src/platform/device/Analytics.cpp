/*
 * Records custom events in a bounded in-memory history and, while a file is open, also appends
 * each as a line of JSON. All state sits in one SinkState behind a mutex that is not recursive, so
 * a method that calls Close must do so before taking the lock itself. Open switches files by
 * closing the old one first, which means a failed Open leaves no file open at all.
 */
#include "platform/device/Analytics.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/History.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

struct SinkState {
    std::mutex mutex;
    bool enabled = true;
    std::string path;
    std::ofstream file;
    bool writeFailureLogged = false;
    History<AnalyticsEvent> events{Analytics::kKeptEvents};
};

SinkState& State() {
    static SinkState s;
    return s;
}

nlohmann::json ToJson(const AnalyticsValue& v) {
    return std::visit([](const auto& x) { return nlohmann::json(x); }, v);
}

}  // namespace

void Analytics::SetEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().enabled = on;
}

bool Analytics::enabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

AnalyticsResult Analytics::CustomEvent(std::string_view name, const AnalyticsParams& params) {
    SinkState& s = State();
    // Filled under the lock but logged after it is released, so logging never runs while the sink
    // is locked.
    std::string failure;
    {
        std::lock_guard lock(s.mutex);
        if (!s.enabled) return AnalyticsResult::AnalyticsDisabled;
        if (name.empty()) return AnalyticsResult::InvalidData;
        // Stored before the file is touched, so a failed write still leaves the event in memory.
        s.events.push_back({std::string(name), params});
        if (s.file.is_open()) {
            nlohmann::json line;
            line["name"] = name;
            // Set up front so that an event without parameters still writes "params":{} instead of
            // leaving the key out.
            line["params"] = nlohmann::json::object();
            for (const auto& [key, value] : params) line["params"][key] = ToJson(value);
            line["frame"] = Time::frameCount;
            line["time"] = Time::realtimeSinceStartup;
            // One flushed line per event: a crash loses no event already sent.
            s.file << line.dump() << '\n' << std::flush;
            // A failed stream stays failed, so every later event would get here too; the flag
            // limits the warning to one until Open or Reset clears it.
            if (!s.file && !s.writeFailureLogged) {
                s.writeFailureLogged = true;
                failure = "Analytics: cannot write " + s.path + "; events are kept in memory only";
            }
        }
    }
    if (!failure.empty()) Debug::LogWarning(failure);
    return AnalyticsResult::Ok;
}

std::string Analytics::DefaultPath() {
    std::string dir = PlayerPrefs::DefaultFolder();
    return dir.empty() ? std::string() : (fs::path(dir) / "analytics.jsonl").string();
}

bool Analytics::Open(const std::string& path) {
    const std::string target = path.empty() ? DefaultPath() : path;
    Close();
    if (target.empty()) {
        Debug::LogWarning("Analytics: no data folder; events are kept in memory only");
        return false;
    }
    std::error_code ec;
    if (fs::path parent = fs::path(target).parent_path(); !parent.empty())
        fs::create_directories(parent, ec);
    SinkState& s = State();
    std::unique_lock lock(s.mutex);
    s.file.open(target, std::ios::app);
    if (!s.file.is_open()) {
        lock.unlock();
        Debug::LogWarning("Analytics: cannot open " + target + "; events are kept in memory only");
        return false;
    }
    s.path = target;
    s.writeFailureLogged = false;
    return true;
}

void Analytics::Close() {
    std::lock_guard lock(State().mutex);
    if (State().file.is_open()) State().file.close();
    // Closing does not reset the error bits of a failed write, so they are cleared here for the
    // next file.
    State().file.clear();
    State().path.clear();
}

std::string Analytics::Path() {
    std::lock_guard lock(State().mutex);
    return State().path;
}

std::vector<AnalyticsEvent> Analytics::Events() {
    std::lock_guard lock(State().mutex);
    return State().events.ToVector();
}

void Analytics::Reset() {
    // Close locks the mutex itself, so it has to finish before the lock below is taken.
    Close();
    std::lock_guard lock(State().mutex);
    State().events.clear();
    State().enabled = true;
    State().writeFailureLogged = false;
}

}  // namespace platform
