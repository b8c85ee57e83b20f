// The engine's system information, read from the device profile.
#pragma once

#include "platform/device/DeviceProfile.h"

namespace platform {

class SystemInfo {
public:
    SystemInfo() = delete;
    // Megabytes of RAM, as the engine reports it.
    static int systemMemorySize() { return DeviceProfile::systemMemorySize; }
};

}  // namespace platform
