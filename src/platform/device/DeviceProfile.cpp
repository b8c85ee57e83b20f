/*
 * Turns option text into writes to DeviceProfile's static fields. The table pairs an option name
 * with a callback that parses the value, then either stores it and returns true, or returns false
 * and leaves the fields as they were. ApplyOption and both ApplyArgs overloads hand this one table
 * to CommandLineOptions, so an option added to it reaches them all. The fields are shared by the
 * whole process: a setting lasts until another write or Reset. clockAhead has no option and is set
 * from code.
 */
#include "platform/device/DeviceProfile.h"

#include <optional>

namespace platform {
namespace {

using O = CommandLineOptions;

// Compares in lower case and also takes the names PlatformName returns, so "IPhonePlayer" reads
// back as the value it came from. Unknown text gives nullopt, and the platform stays unchanged.
std::optional<RuntimePlatform> ParsePlatform(std::string_view v) {
    std::string s = O::Lower(v);
    if (s == "android") return RuntimePlatform::Android;
    if (s == "ios" || s == "iphoneplayer") return RuntimePlatform::IPhonePlayer;
    if (s == "linux" || s == "linuxplayer") return RuntimePlatform::LinuxPlayer;
    if (s == "windows" || s == "windowsplayer") return RuntimePlatform::WindowsPlayer;
    if (s == "osx" || s == "mac" || s == "osxplayer") return RuntimePlatform::OSXPlayer;
    return std::nullopt;
}

// Several spellings share one result: "none", "off" and "notreachable" all mean no connection.
std::optional<NetworkReachability> ParseNetwork(std::string_view v) {
    std::string s = O::Lower(v);
    if (s == "none" || s == "off" || s == "notreachable") return NetworkReachability::NotReachable;
    if (s == "carrier" || s == "mobile") return NetworkReachability::ReachableViaCarrierDataNetwork;
    if (s == "wifi" || s == "lan" || s == "localarea")
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    return std::nullopt;
}

std::vector<CommandLineOption> MakeOptions() {
    return {
        {"memory", true, "MB  system memory size",
         [](std::string_view v) {
             auto n = O::ParseInt(v);
             // Zero is refused here, while the API level below accepts it and refuses only
             // negative numbers.
             if (!n || *n <= 0) return false;
             DeviceProfile::systemMemorySize = *n;
             return true;
         }},
        {"api", true, "LEVEL  Android API level (SDK_INT)",
         [](std::string_view v) {
             auto n = O::ParseInt(v);
             if (!n || *n < 0) return false;
             DeviceProfile::androidApiLevel = *n;
             return true;
         }},
        {"screen", true, "WxH  screen size in pixels",
         [](std::string_view v) {
             auto s = O::ParseSize(v);
             // Both sides are stored only after the whole text has parsed, so a bad size can't
             // change the width alone.
             if (!s) return false;
             DeviceProfile::screenWidth = s->first;
             DeviceProfile::screenHeight = s->second;
             return true;
         }},
        {"offline", false, "  no internet connection",
         [](std::string_view v) {
             auto on = O::ParseBool(v);
             if (!on) return false;
             // A false value does more than skip the option: it sets the local-area network, even
             // over a carrier setting made before. This option and "network" write the same field,
             // so the callback that runs last wins.
             DeviceProfile::internetReachability =
                 *on ? NetworkReachability::NotReachable
                     : NetworkReachability::ReachableViaLocalAreaNetwork;
             return true;
         }},
        {"network", true, "none|carrier|wifi  internet reachability",
         [](std::string_view v) {
             auto n = ParseNetwork(v);
             if (!n) return false;
             DeviceProfile::internetReachability = *n;
             return true;
         }},
        {"platform", true, "android|ios|linux|windows|osx  runtime platform",
         [](std::string_view v) {
             auto p = ParsePlatform(v);
             if (!p) return false;
             DeviceProfile::platform = *p;
             return true;
         }},
        {"android-bridge-throws", false, "  calls through the Android bridge throw",
         [](std::string_view v) {
             auto on = O::ParseBool(v);
             if (!on) return false;
             DeviceProfile::androidBridgeThrows = *on;
             return true;
         }},
    };
}

}  // namespace

// Repeats the initial values given in the class. A new field or a changed default has to be
// entered in both places, or a run after Reset differs from a fresh start.
void DeviceProfile::Reset() {
    systemMemorySize = 4096;
    androidApiLevel = 33;
    screenWidth = 1920;
    screenHeight = 1080;
    internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    platform = RuntimePlatform::Android;
    androidBridgeThrows = false;
    clockAhead = {};
}

const std::vector<CommandLineOption>& DeviceProfile::Options() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers may hold on to it.
    static const std::vector<CommandLineOption> table = MakeOptions();
    return table;
}

bool DeviceProfile::ApplyOption(std::string_view name, std::string_view value) {
    return O::Apply(Options(), name, value);
}

std::vector<std::string> DeviceProfile::ApplyArgs(const std::vector<std::string>& args) {
    return O::Consume(Options(), args);
}

std::optional<std::vector<std::string>> DeviceProfile::ApplyArgs(const std::vector<std::string>& args,
                                                                 std::string& error) {
    return O::Consume(Options(), args, error);
}

std::string_view DeviceProfile::PlatformName(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
    }
    // Reached only by a value outside the enum, such as a cast integer. The switch has no default,
    // so a compiler can warn when a new platform lacks its case.
    return "Unknown";
}

}  // namespace platform
