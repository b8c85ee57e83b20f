#include "app/game/RunnerConsole.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace carpark {

std::string FreshDataDir() {
    const auto dir = std::filesystem::temp_directory_path() / ("carpark-fresh-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

void PrintLog() {
    using platform::LogType;
    platform::Debug::SetListener([](const platform::LogEntry& e) {
        const char* kind = e.type == LogType::Error ? "error: " : e.type == LogType::Warning ? "warning: " : "";
        std::printf("[%7.3f] %s%s\n", static_cast<double>(platform::Time::unscaledTime), kind, e.message.c_str());
        std::fflush(stdout);
    });
}

void PrintLogOff() { platform::Debug::SetListener(nullptr); }

}  // namespace carpark
