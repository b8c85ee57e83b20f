#include "services/DeviceVibrationController.h"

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
void DeviceVibrationController::HapticOnTouchReleasedOrBrake() {
    Haptics::SoftImpact();
}
void DeviceVibrationController::HapticOnCollission() {
    Haptics::MediumImpact();
}
void DeviceVibrationController::SimpleVibrate() {
    Haptics::Vibrate();
}
