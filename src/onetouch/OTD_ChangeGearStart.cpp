/*
 * Waits for the preset's delay, then sets the flag on whichever car is the active player vehicle
 * at that moment; if there is none, nothing happens and it is not tried again.
 */
#include "onetouch/OTD_ChangeGearStart.h"

#include "onetouch/OTD_ControllerPreset.h"
#include "platform/core/Reflection.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleSceneManager.h"

void OTD_ChangeGearStart::Start() {
    Invoke(&OTD_ChangeGearStart::SemiAutomaticGear, OTD_ControllerPreset::OneTouch().semiAutomaticGearAfter);
}

void OTD_ChangeGearStart::SemiAutomaticGear() {
    if (platform::CarController* car = platform::VehicleSceneManager::ActivePlayerVehicle())
        car->semiAutomaticGear = true;
}

void OTD_ChangeGearStart::Reflect(platform::ComponentBuilder<OTD_ChangeGearStart>& r) {
    r.FIELD(gearButton);
    r.METHOD(SemiAutomaticGear);
}
