/*
 * Makes the vehicle components known to the engine's reflection and hooks the reset of the one
 * static flag handled here. Type registration runs on every call, while the hook is added once per
 * process.
 */
#include "vehicle/Register.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "vehicle/Activate5thWheelControls.h"
#include "vehicle/BrakeButton.h"
#include "vehicle/CarRaycaster.h"
#include "vehicle/DriveModeSelector.h"
#include "vehicle/FifthParking.h"
#include "vehicle/FifthParking1.h"
#include "vehicle/FifthWheel.h"
#include "vehicle/GearControls.h"
#include "vehicle/GearDisplays.h"
#include "vehicle/GearLever.h"
#include "vehicle/VehicleAids.h"
#include "vehicle/VehicleSounds.h"

namespace {

// A static outlives the objects that set it, so fifth-wheel mode would otherwise carry over an
// engine reset.
void ResetStatics() {
    FifthWheel::is5thWheelMode = false;
}

}  // namespace

void RegisterVehicleTypes() {
    platform::RegisterTypes<GearGameplay, ToggleGear, GearBoxCheck, GearSettingRD, GearboxController,
                            ChangeReverseForwardGear, DriveModeSelector, CustomControlCar, BrakeButton,
                            BrakeLightsSystem, LightController, UIScript, SpeedZones, SpeedBump, GearLever>();
    platform::RegisterTypes<FifthWheel, Activate5thWheelControls, CarRaycaster, FifthParking, FifthParking1>();
    platform::RegisterTypes<VehicleSounds>();

    static bool hooked = false;
    // Without this guard each repeated call would add the same reset hook again.
    if (!hooked) {
        hooked = true;
        platform::Engine::AddResetHook(ResetStatics);
    }
}
