// The vehicle-controller settings a one-touch level drives with, as data:
// the touch area applies them before its first frame, and the gear preset
// sets the player vehicle's semi-automatic flag a second after start.
#pragma once

#include "platform/vehiclekit/VehicleSettings.h"

struct OTD_ControllerPreset {
    bool useAutomaticGear = true;
    // Off: holding the brake brings the car to rest and never backs it up.
    bool autoReverse = false;
    bool runEngineAtAwake = true;
    platform::MobileController mobileController = platform::MobileController::SteeringWheel;
    // Seconds after start at which the player vehicle gets its semi-automatic gear.
    float semiAutomaticGearAfter = 1.0f;

    void Apply() const {
        using platform::VehicleSettings;
        VehicleSettings::useAutomaticGear = useAutomaticGear;
        VehicleSettings::autoReverse = autoReverse;
        VehicleSettings::runEngineAtAwake = runEngineAtAwake;
        VehicleSettings::mobileController = mobileController;
    }

    static const OTD_ControllerPreset& OneTouch() {
        static const OTD_ControllerPreset preset;
        return preset;
    }
};
