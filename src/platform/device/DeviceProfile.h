// The phone the game believes it runs on: memory, Android API level, screen,
// network and platform. Headless runs and tests set it directly or from the
// command line; the engine's system-info, screen, application and Android
// bridge read it. Main thread only.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/CommandLineOptions.h"

namespace platform {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer };

class DeviceProfile {
public:
    DeviceProfile() = delete;

    // Defaults describe an ordinary mid-range phone, so that a run without
    // options takes the game's normal (not low-end) paths.
    static inline int systemMemorySize = 4096;  // MB
    static inline int androidApiLevel = 33;
    static inline int screenWidth = 1920;
    static inline int screenHeight = 1080;
    static inline NetworkReachability internetReachability =
        NetworkReachability::ReachableViaLocalAreaNetwork;
    static inline RuntimePlatform platform = RuntimePlatform::Android;
    // Makes every read through the Android bridge throw, as a broken JNI call would.
    static inline bool androidBridgeThrows = false;
    // How far the phone's clock runs ahead of the real one (DateTime::Now).
    static inline std::chrono::system_clock::duration clockAhead{};

    static void Reset();

    // Options: --memory MB, --api LEVEL, --screen WxH, --offline,
    // --network none|carrier|wifi, --platform android|ios|linux|windows|osx,
    // --android-bridge-throws.
    static bool ApplyOption(std::string_view name, std::string_view value);
    static std::vector<std::string> ApplyArgs(const std::vector<std::string>& args);
    // A front end's pass: nullopt with `error` at the first bad or missing value.
    static std::optional<std::vector<std::string>> ApplyArgs(const std::vector<std::string>& args,
                                                             std::string& error);
    static const std::vector<CommandLineOption>& Options();

    static std::string_view PlatformName(RuntimePlatform p);
};

}  // namespace platform
