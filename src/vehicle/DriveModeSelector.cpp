/*
 * Both components put a preset on the shared vehicle settings in Awake, through DrivePresets.
 */
#include "vehicle/DriveModeSelector.h"

#include "platform/core/Reflection.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "vehicle/DrivePresets.h"

using platform::VehicleSceneManager;

void DriveModeSelector::Reflect(platform::ComponentBuilder<DriveModeSelector>& r) {
    r.FIELD(driveMode).FIELD(HandbrakeButton);
    r.METHOD(RaiseTopSpeed);
}

void DriveModeSelector::Awake() {
    const bool handbrake = DrivePresets::ApplyDriveMode(driveMode);
    // For a mode such as 3 the preset changed nothing, so the button stays as the scene has it
    // instead of being hidden by the false result.
    if (driveMode < 0 || driveMode > 2) return;
    if (HandbrakeButton) HandbrakeButton->SetActive(handbrake);
    if (driveMode == 2) Invoke(&DriveModeSelector::RaiseTopSpeed, kFunDelay);
}

void DriveModeSelector::RaiseTopSpeed() {
    // The car is looked up when the delay ends, not in Awake; without one nothing changes.
    if (platform::CarController* car = VehicleSceneManager::ActivePlayerVehicle()) car->maxspeed = kFunTopSpeed;
}

void CustomControlCar::Reflect(platform::ComponentBuilder<CustomControlCar>& r) { r.FIELD(activeplayer); }

void CustomControlCar::Awake() {
    activeplayer = VehicleSceneManager::ActivePlayerVehicle();
    DrivePresets::ApplyCustomControl();
}
