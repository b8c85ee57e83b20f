/*
 * Passes the level's shift controls to the active player car and copies the car's gear label to
 * the UI every frame. The car is looked up on each call and never kept, so a change of vehicle
 * needs no rewiring; with no active car the calls do nothing.
 */
#include "vehicle/GearLever.h"

#include "platform/core/Reflection.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleSceneManager.h"

using platform::VehicleSceneManager;

void GearLever::Reflect(platform::ComponentBuilder<GearLever>& r) {
    r.FIELD(gearLabel);
    r.METHOD(GearUp).METHOD(GearDown).METHOD(SelectDirection);
}

void GearLever::Update() {
    platform::CarController* car = VehicleSceneManager::ActivePlayerVehicle();
    if (car && gearLabel) gearLabel->text = car->GearLabel();
}

void GearLever::GearUp() {
    if (platform::CarController* car = VehicleSceneManager::ActivePlayerVehicle()) car->GearShiftUp();
}

void GearLever::GearDown() {
    if (platform::CarController* car = VehicleSceneManager::ActivePlayerVehicle()) car->GearShiftDown();
}

void GearLever::SelectDirection(float reverse) {
    platform::CarController* car = VehicleSceneManager::ActivePlayerVehicle();
    if (!car) return;
    // The bar's value is split at its middle: 0.5 and above selects reverse, 0.49 selects drive.
    if (reverse >= 0.5f)
        car->ShiftToReverse();
    else
        car->ShiftToDrive();
}
