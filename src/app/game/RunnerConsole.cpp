#include "app/game/RunnerConsole.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game/DrivingKeys.h"
#include "app/game/GameVerbs.h"
#include "menu/MainMenuNEW.h"
#include "platform/Platform.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "store/GameModes.h"
#include "store/PlayerPrefsManager.h"

namespace carpark {

namespace {

// Removed again when the process ends normally, so runs leave no folders behind.
struct FreshFolder {
    std::filesystem::path path;
    void Remove() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
        path.clear();
    }
    ~FreshFolder() { Remove(); }
};

FreshFolder& Fresh() {
    static FreshFolder fresh;
    return fresh;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

void UseLargeHeapPages() {
    // A run builds ten-odd megabytes of scene, prefab and physics objects in
    // its first milliseconds, and in 4 KB pages every one of them costs a page
    // fault. The heap grows in 16 MB steps instead and asks for 2 MB pages,
    // which the system gives where it is set to on request (or always).
    if constexpr (kSanitized) return;  // the sanitizer's allocator has its own heap
    constexpr size_t kStep = size_t{16} << 20, kHuge = size_t{2} << 20;
    mallopt(M_TOP_PAD, static_cast<int>(kStep));
    // The pad applies from the heap's next growth: allocate until it grew.
    const void* end = ::sbrk(0);
    std::vector<void*> probes;
    while (::sbrk(0) == end && probes.size() < 64) probes.push_back(std::malloc(64 << 10));
    const uintptr_t lo = (reinterpret_cast<uintptr_t>(end) + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t hi = reinterpret_cast<uintptr_t>(::sbrk(0)) & ~(kHuge - 1);
    if (hi > lo) ::madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_HUGEPAGE);
    for (void* p : probes) std::free(p);
}

void ExitNow(int code) {
    std::fflush(nullptr);
    Fresh().Remove();
    if constexpr (kSanitized) std::exit(code);  // the leak check runs at a normal exit
    // Everything that keeps state outside the process (the store, analytics,
    // output) is closed or flushed by now: freeing the rest piece by piece
    // would only cost time the system spends anyway taking the pages back.
    std::_Exit(code);
}

void ShutdownBeforeExit() {
    if constexpr (kSanitized) platform::Shutdown();
    else platform::ShutdownForExit();
}

std::string FreshDataDir() {
    FreshFolder& fresh = Fresh();
    fresh.path = std::filesystem::temp_directory_path() / ("carpark-fresh-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(fresh.path, ec);
    return fresh.path.string();
}

namespace {

// Checked against the actions a runner knows; they run later, in the runner's own.
bool CheckAndAppend(const std::vector<script::ScriptLine>& read, std::vector<script::ScriptLine>& lines,
                    std::string& error) {
    script::ScriptRunner check;
    DrivingKeys keys;
    script::AddGameVerbs(check, keys);
    for (const script::ScriptLine& l : read)
        if (!check.Add(l, error)) return false;
    lines.insert(lines.end(), read.begin(), read.end());
    return true;
}

}  // namespace

bool ReadScriptText(const std::string& text, const std::string& source, std::vector<script::ScriptLine>& lines,
                    std::string& error) {
    std::vector<script::ScriptLine> read;
    size_t start = 0;
    for (int n = 1; start < text.size(); ++n) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        read.push_back({text.substr(start, end - start), source + " line " + std::to_string(n)});
        start = end + 1;
    }
    return CheckAndAppend(read, lines, error);
}

bool ReadScriptSwitch(const std::string& option, const std::string& value, std::vector<script::ScriptLine>& lines,
                      std::string& error) {
    if (option == "--do") {
        const auto given = std::count_if(lines.begin(), lines.end(),
                                         [](const script::ScriptLine& l) { return l.where.rfind("--do #", 0) == 0; });
        return CheckAndAppend({{value, "--do #" + std::to_string(given + 1)}}, lines, error);
    }
    std::error_code ec;
    if (std::filesystem::is_directory(value, ec)) return error = "--script: " + value + " is a folder, not a file", false;
    std::ifstream in(value, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) return error = "--script: cannot read " + value, false;
    return ReadScriptText(text.str(), value, lines, error);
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

void PrepareStartScene(int buildIndex) {
    if (buildIndex == GameScenes::Boot || buildIndex == GameScenes::Menu || buildIndex == GameScenes::LowEndMenu)
        return;  // the menu sets the store up itself
    if (PlayerPrefsManager::FirstTime()) MainMenuNEW::StoreFirstRunValues();
    for (const ModeRow& row : GameModes::All())
        if (row.HoldsBuildIndex(buildIndex) || row.scene == buildIndex) PlayerPrefsManager::SetSelectedMode(row.mode);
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
