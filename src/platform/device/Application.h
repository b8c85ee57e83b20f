// The application as the game sees it: platform, network, frame-rate target,
// quitting and external links. Quit and OpenURL are recorded rather than acted
// on, so headless runs and tests can check them; the desktop front end polls
// isQuitRequested and installs the handler that really opens links.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/DeviceProfile.h"

namespace platform {

class Application {
public:
    Application() = delete;

    // -1: the platform's default rate.
    static inline int targetFrameRate = -1;

    static RuntimePlatform platform() { return DeviceProfile::platform; }
    static bool isMobilePlatform();
    static NetworkReachability internetReachability() {
        return DeviceProfile::internetReachability;
    }

    // The game asks to leave; the front end ends its loop when it sees the flag.
    static void Quit();
    static bool isQuitRequested();

    // Recorded always; handed to the handler when one is installed.
    static void OpenURL(std::string_view url);
    static const std::vector<std::string>& OpenedURLs();
    // The desktop front end's way to open a link for real. Empty to remove.
    static void SetOpenURLHandler(std::function<void(const std::string&)> handler);

    // Quit flag, link list, handler and targetFrameRate back to their start.
    static void Reset();
};

}  // namespace platform
