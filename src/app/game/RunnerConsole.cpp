#include "app/game/RunnerConsole.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/game/DrivingKeys.h"
#include "app/game/GameVerbs.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/DeviceProfile.h"
#include "platform/sdk/SdkSimulators.h"

namespace carpark {

std::string FreshDataDir() {
    const auto dir = std::filesystem::temp_directory_path() / ("carpark-fresh-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

bool ApplyDeviceSwitches(std::vector<std::string>& args, std::string& error) {
    auto rest = platform::DeviceProfile::ApplyArgs(args, error);
    if (rest) rest = platform::sdk::SdkSimulators::ApplyArgs(*rest, error);
    if (!rest) return false;
    args = std::move(*rest);
    return true;
}

std::string DeviceSwitchesUsage() {
    return "device profile:\n" + platform::CommandLineOptions::Usage(platform::DeviceProfile::Options()) +
           "outside services:\n" + platform::sdk::SdkSimulators::Usage();
}

bool ReadScriptSwitch(const std::string& option, const std::string& value, std::vector<script::ScriptLine>& lines,
                      std::string& error) {
    std::vector<script::ScriptLine> read;
    if (option == "--do") {
        const auto given = std::count_if(lines.begin(), lines.end(),
                                         [](const script::ScriptLine& l) { return l.where.rfind("--do #", 0) == 0; });
        read.push_back({value, "--do #" + std::to_string(given + 1)});
    } else {
        std::ifstream in(value);
        if (!in) return error = "--script: cannot read " + value, false;
        std::string text;
        for (int n = 1; std::getline(in, text); ++n) read.push_back({text, value + " line " + std::to_string(n)});
    }
    // Checked against the actions a runner knows; they run later, in the runner's own.
    script::ScriptRunner check;
    DrivingKeys keys;
    script::AddGameVerbs(check, keys);
    for (const script::ScriptLine& l : read)
        if (!check.Add(l, error)) return false;
    lines.insert(lines.end(), read.begin(), read.end());
    return true;
}

std::string UnbuiltScene(int buildIndex) {
    if (platform::SceneManager::FindBuildEntry(buildIndex)) return "";
    std::vector<int> built;
    for (const auto& e : platform::SceneManager::BuildTable()) built.push_back(e.buildIndex);
    std::sort(built.begin(), built.end());
    // Runs of indices as "2-4".
    std::string list;
    for (size_t i = 0; i < built.size();) {
        size_t j = i;
        while (j + 1 < built.size() && built[j + 1] == built[j] + 1) ++j;
        list += (list.empty() ? "" : ", ") + std::to_string(built[i]);
        if (j > i) list += "-" + std::to_string(built[j]);
        i = j + 1;
    }
    return "--scene " + std::to_string(buildIndex) + ": no scene has that build index (built: " +
           (list.empty() ? "none" : list) + ")";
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
