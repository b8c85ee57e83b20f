/*
 * Gives fuzz harnesses a private content folder and a known state to start each input from. The
 * folder is made once per process, on the first call to Content, and removed at normal exit.
 * CleanStart resets the engine, points it at that folder and then resets the services, while
 * ResetServices does the last part alone for harnesses that keep the engine as it is. StartOnce is
 * for those that need the full start a single time.
 */
#include "FuzzSupport.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/game/Game.h"
#include "platform/audio/AudioMixerModel.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/device/Analytics.h"
#include "platform/device/Application.h"
#include "platform/device/DeviceProfile.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/sdk/SdkSimulators.h"

namespace fs = std::filesystem;

namespace carpark::fuzz {
namespace {

// Builds a folder whose resources are links to the real content, beside a real resources/fuzz for
// the harness's own files. Writing through one of the links would change the shared content.
std::string MakeContent() {
    // In memory when the system has a place for it: the store harness syncs.
    std::error_code shm;
    const fs::path base = fs::is_directory("/dev/shm", shm) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::error_code ec;
    // A harness that crashed left its folder; its process is gone.
    for (const auto& e : fs::directory_iterator(base, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("carpark-fuzz-", 0) != 0) continue;
        const long pid = std::strtol(name.c_str() + 13, nullptr, 10);
        // Signal 0 delivers nothing and only asks whether the process exists. ESRCH alone counts
        // as gone, since EPERM means a live process of another user. A name with no number parses
        // as 0 and is skipped.
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            fs::remove_all(e.path(), ec);
    }
    std::string dir = (base / ("carpark-fuzz-" + std::to_string(getpid()))).string();
    // Process ids are reused, so a folder with this very name may be left from an earlier run.
    fs::remove_all(dir, ec);
    fs::create_directories(dir + "/scenes");
    fs::create_directories(dir + "/resources/fuzz");
    for (const auto& e : fs::directory_iterator(fs::path(CARPARK_CONTENT_DIR) / "resources"))
        fs::create_directory_symlink(e.path(), dir + "/resources/" + e.path().filename().string());
    fs::copy_file(fs::path(CARPARK_CONTENT_DIR) / "build.json", dir + "/build.json");
    // The exit handler needs its own copy: this static is complete before atexit is called, so it
    // is destroyed after the handler runs. The one in Content is completed later and would already
    // be gone.
    static const std::string removed = dir;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(removed, ignored);
    });
    return dir;
}

}  // namespace

const std::string& Content() {
    static const std::string dir = MakeContent();
    return dir;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void CleanStart() {
    platform::sdk::SdkSimulators::Reset();
    platform::Engine::Reset();
    platform::SetContentRoot(Content());
    // Types stay registered through a reset; registering them again for
    // every input would cost more than most inputs.
    static const bool registered = (RegisterGame(), true);
    (void)registered;
    ResetServices();
}

void ResetServices() {
    platform::sdk::SdkSimulators::Reset();
    platform::PlayerPrefs::Close();
    platform::Analytics::Reset();
    platform::DeviceProfile::Reset();
    platform::Application::Reset();
    platform::Screen::Reset();
    platform::QualitySettings::Reset();
    platform::AudioMixerModel::Reset();
    platform::Debug::SetEcho(false);
    platform::Debug::Clear();
    platform::Time::timeScale = 1.0f;
}

void StartOnce() {
    static const bool started = (CleanStart(), true);
    (void)started;
}

// Keeps empty pieces, so n separators give n + 1 strings: "a,,b" gives "a", "" and "b", and empty
// input gives one empty string. The pieces are copies and may outlive the input.
std::vector<std::string> Split(std::string_view bytes, char separator) {
    std::vector<std::string> out;
    size_t from = 0;
    while (true) {
        const size_t at = bytes.find(separator, from);
        if (at == std::string_view::npos) {
            out.emplace_back(bytes.substr(from));
            return out;
        }
        out.emplace_back(bytes.substr(from, at - from));
        from = at + 1;
    }
}

}  // namespace carpark::fuzz
