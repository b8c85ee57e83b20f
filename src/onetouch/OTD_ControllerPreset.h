// The vehicle-controller settings a one-touch level drives with, as data:
// the touch area applies them before its first frame (and puts back what it
// found when the scene ends, so the next driving level starts with its own),
// and the gear preset sets the player vehicle's semi-automatic flag a second
// after start.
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

    // The settings in force now, as a preset to apply again later.
    static OTD_ControllerPreset Current() {
        using platform::VehicleSettings;
        OTD_ControllerPreset p;
        p.useAutomaticGear = VehicleSettings::useAutomaticGear;
        p.autoReverse = VehicleSettings::autoReverse;
        p.runEngineAtAwake = VehicleSettings::runEngineAtAwake;
        p.mobileController = VehicleSettings::mobileController;
        return p;
    }

    static const OTD_ControllerPreset& OneTouch() {
        static const OTD_ControllerPreset preset;
        return preset;
    }
};
