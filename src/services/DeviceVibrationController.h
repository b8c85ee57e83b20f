// Haptic feedback of gameplay: each operation plays one haptic and returns at
// once (bound to scene events and driving controls).
#pragma once

#include "platform/core/Component.h"

class DeviceVibrationController : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(DeviceVibrationController);
    void HapticOnSuccess();
    void HapticOnFailure();
    void HapticOnSpeedBump();
    void HapticOnGearChange();
    void HapticOnTouchReleasedOrBrake();
    void HapticOnCollission();
    void SimpleVibrate();
};
