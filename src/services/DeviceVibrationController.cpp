/*
 * Turns gameplay events into platform haptics, one call each. It keeps no state and consults no
 * setting, so a caller that wants silence must not call it.
 */
#include "services/DeviceVibrationController.h"

#include "platform/core/Reflection.h"
#include "platform/sdk/Haptics.h"

using platform::sdk::Haptics;

void DeviceVibrationController::HapticOnSuccess() {
    Haptics::Success();
}
void DeviceVibrationController::HapticOnFailure() {
    Haptics::Failure();
}
void DeviceVibrationController::HapticOnSpeedBump() {
    Haptics::LightImpact();
}
void DeviceVibrationController::HapticOnGearChange() {
    Haptics::SoftImpact();
}
// Feels the same as a gear change; being a method of its own, it can be changed without touching
// that one.
void DeviceVibrationController::HapticOnTouchReleasedOrBrake() {
    Haptics::SoftImpact();
}
void DeviceVibrationController::HapticOnCollission() {
    Haptics::MediumImpact();
}
void DeviceVibrationController::SimpleVibrate() {
    Haptics::Vibrate();
}

void DeviceVibrationController::Reflect(platform::ComponentBuilder<DeviceVibrationController>& r) {
    r.METHOD(HapticOnSuccess);
    r.METHOD(HapticOnFailure);
    r.METHOD(HapticOnSpeedBump);
    r.METHOD(HapticOnGearChange);
    r.METHOD(HapticOnTouchReleasedOrBrake);
    r.METHOD(HapticOnCollission);
    r.METHOD(SimpleVibrate);
}
