/*
 * Both functions write run-wide settings, so a preset outlasts its caller until something else
 * writes the same fields. They cover different fields: ApplyCustomControl leaves useSkidmarks
 * alone, so mode 1 followed by it gives Fun handling with skid marks still on, and ApplyDriveMode
 * leaves the gear, gyro and button settings as they were.
 */
#include "vehicle/DrivePresets.h"

#include "platform/vehiclekit/VehicleSettings.h"

using platform::BehaviorType;
using platform::VehicleSettings;

namespace DrivePresets {

bool ApplyDriveMode(int driveMode) {
    switch (driveMode) {
        case 0:
            VehicleSettings::behaviorType = BehaviorType::Custom;
            VehicleSettings::useSkidmarks = false;
            return false;
        case 1:
            VehicleSettings::behaviorType = BehaviorType::Drift;
            VehicleSettings::useSkidmarks = true;
            return true;
        case 2:
            VehicleSettings::behaviorType = BehaviorType::Fun;
            VehicleSettings::useSkidmarks = false;
            return false;
        default:
            return false;
    }
}

void ApplyCustomControl() {
    VehicleSettings::behaviorType = BehaviorType::Fun;
    VehicleSettings::useAutomaticGear = true;
    VehicleSettings::autoReverse = true;
    VehicleSettings::gyroSensitivity = 1.0f;
    VehicleSettings::uiButtonSensitivity = 2.0f;
    VehicleSettings::uiButtonGravity = 4.0f;
}

}  // namespace DrivePresets
