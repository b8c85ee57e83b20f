// The engine's bridge to Android's Java classes, reduced to what the game reads:
// static fields of platform classes. Values come from the device profile; a read
// throws std::runtime_error the way a failed JNI call surfaces in the engine:
// when the profile's androidBridgeThrows switch is on, when the platform is not
// Android, or when the class or field is not one the simulated device knows.
//
//   AndroidJavaClass version("android.os.Build$VERSION");
//   int sdk = version.GetStatic<int>("SDK_INT");
#pragma once

#include <string>
#include <string_view>

namespace platform {

class AndroidBridge {
public:
    AndroidBridge() = delete;

    // Known: android.os.Build$VERSION.SDK_INT (the profile's androidApiLevel).
    static int GetStaticInt(std::string_view className, std::string_view fieldName);
};

class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className) : className_(std::move(className)) {}

    template <typename T>
    T GetStatic(std::string_view fieldName) const;

    const std::string& className() const { return className_; }

private:
    std::string className_;
};

template <>
inline int AndroidJavaClass::GetStatic<int>(std::string_view fieldName) const {
    return AndroidBridge::GetStaticInt(className_, fieldName);
}

}  // namespace platform
