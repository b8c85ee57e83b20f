// Boot-scene check that sorts the device into the low-end tier or not and
// stores the answer as "LowEndDevice" for every later scene. It runs at
// every start of the boot scene, so a stored value never outlives a change
// of device or of the forcing switch.
#pragma once

#include "platform/core/Component.h"

class DeviceChecker : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(DeviceChecker);
    // Forces the low-end tier on a device that would otherwise pass.
    bool isLowEnd = false;

    void Start() override;

    // True when memory or Android version mark the device as low-end, else
    // the forcing switch.
    static bool IsLowEndDevice(bool forced);
    // Android API level through the platform bridge; a failed read is 0.
    static int AndroidApiLevel();

private:
    void RamCheck();
};
