#include "menu/DeviceChecker.h"

#include <exception>

#include "platform/core/Reflection.h"
#include "platform/device/AndroidBridge.h"
#include "platform/device/SystemInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/StoreKeys.h"

namespace {
// At or below this much memory the full menu and its effects do not fit.
constexpr int kLowEndMemoryMB = 1024;
// Android 8.1, whose GPU drivers on budget phones cannot keep up with the menu.
constexpr int kLowEndApiLevel = 27;
}  // namespace

void DeviceChecker::Start() {
    RamCheck();
}

void DeviceChecker::RamCheck() {
    platform::PlayerPrefs::SetInt(StoreKeys::LowEndDevice, IsLowEndDevice(isLowEnd) ? 1 : 0);
}

bool DeviceChecker::IsLowEndDevice(bool forced) {
    if (platform::SystemInfo::systemMemorySize() <= kLowEndMemoryMB) return true;
    if (AndroidApiLevel() == kLowEndApiLevel) return true;
    return forced;
}

int DeviceChecker::AndroidApiLevel() {
    try {
        platform::AndroidJavaClass version("android.os.Build$VERSION");
        return version.GetStatic<int>("SDK_INT");
    } catch (const std::exception&) {
        // Not on Android, or the bridge failed: no version to hold against the device.
        return 0;
    }
}

void DeviceChecker::Reflect(platform::ComponentBuilder<DeviceChecker>& r) {
    r.FIELD(isLowEnd);
}
