#include "vehicle/Register.h"

#include "platform/core/Reflection.h"
#include "vehicle/BrakeButton.h"
#include "vehicle/DriveModeSelector.h"
#include "vehicle/GearControls.h"
#include "vehicle/GearDisplays.h"
#include "vehicle/GearLever.h"
#include "vehicle/VehicleAids.h"

void RegisterVehicleTypes() {
    platform::RegisterTypes<GearGameplay, ToggleGear, GearBoxCheck, GearSettingRD, GearboxController,
                            ChangeReverseForwardGear, DriveModeSelector, CustomControlCar, BrakeButton,
                            BrakeLightsSystem, LightController, UIScript, SpeedZones, SpeedBump, GearLever>();
}
