/*
 * Serves reads of Android static fields from DeviceProfile, running a chain of checks in which the
 * first mismatch decides the exception thrown.
 */
#include "platform/device/AndroidBridge.h"

#include <stdexcept>

#include "platform/device/DeviceProfile.h"

namespace platform {

int AndroidBridge::GetStaticInt(std::string_view className, std::string_view fieldName) {
    const std::string where = std::string(className) + "." + std::string(fieldName);
    // Tested before the platform, so with the switch on a read fails with this error on any
    // platform, even for the one known field.
    if (DeviceProfile::androidBridgeThrows)
        throw std::runtime_error("AndroidJavaException: java.lang.UnsatisfiedLinkError reading " +
                                 where);
    if (DeviceProfile::platform != RuntimePlatform::Android)
        throw std::runtime_error("AndroidJavaClass is only available on Android (reading " + where +
                                 ")");
    if (className != "android.os.Build$VERSION")
        throw std::runtime_error("AndroidJavaException: java.lang.ClassNotFoundException: " +
                                 std::string(className));
    if (fieldName != "SDK_INT")
        throw std::runtime_error("AndroidJavaException: java.lang.NoSuchFieldError: " + where);
    return DeviceProfile::androidApiLevel;
}

}  // namespace platform
