/*
 * Puts every shared vehicle setting back to its declared initial value; a changed default has to
 * be changed in both places.
 */
#include "platform/vehiclekit/VehicleSettings.h"

namespace platform {

void VehicleSettings::ResetToDefaults() {
    mobileController = MobileController::TouchScreen;
    useAutomaticGear = true;
    autoReverse = true;
    behaviorType = BehaviorType::Custom;
    useSkidmarks = true;
    gyroSensitivity = 2.5f;
    uiButtonSensitivity = 3.0f;
    uiButtonGravity = 5.0f;
    runEngineAtAwake = true;
}

}  // namespace platform
