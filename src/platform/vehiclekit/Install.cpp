/*
 * Brings up the vehicle package in one call: the physics, camera and UI packages it builds on come
 * first, then its own enum names and component types, then one engine reset hook. A repeated call
 * runs the installs and registrations again, while a static flag keeps the hook to a single copy.
 * The hook matters because the vehicle settings and the scene manager hold static state that would
 * otherwise carry over an engine reset.
 */
#include "platform/vehiclekit/Install.h"

#include "platform/cameras/Install.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Install.h"
#include "platform/ui/Install.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/MobileButtons.h"
#include "platform/vehiclekit/MobileInput.h"
#include "platform/vehiclekit/Skidmarks.h"
#include "platform/vehiclekit/SteeringWheel.h"
#include "platform/vehiclekit/VehicleCamera.h"
#include "platform/vehiclekit/VehicleLight.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "platform/vehiclekit/VehicleSettings.h"
#include "platform/vehiclekit/Wheel.h"

namespace platform {

namespace {

void RegisterTypes() {
    platform::EnumNames<WheelAxle>("Auto Front Rear");
    platform::EnumNames<MobileButtonType>("Gas Brake Left Right Handbrake");
    platform::EnumNames<VehicleLightType>("HeadLight BrakeLight ReverseLight");
    platform::EnumNames<VehicleCameraMode>("Chase TopDown Wheel Fixed");
    platform::EnumNames<MobileController>("TouchScreen SteeringWheel Gyro");
    platform::EnumNames<BehaviorType>("Custom Drift Fun");

    platform::RegisterTypes<CarController, Wheel, VehicleLight, MobileInput, SteeringWheel,
                            Skidmarks, MobileButtons>();
    platform::RegisterTypes<VehicleCamera>();
}

}  // namespace

void InstallVehicleKit() {
    InstallPhysics();
    InstallCameras();
    InstallUI();
    RegisterTypes();
    static bool hooked = false;
    // Without this return a second call would add the hook again.
    if (hooked) return;
    hooked = true;
    Engine::AddResetHook([] {
        VehicleSettings::ResetToDefaults();
        VehicleSceneManager::Reset();
    });
}

}  // namespace platform
