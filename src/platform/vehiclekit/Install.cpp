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
    TypeRegistry::Enum<WheelAxle>(
        {{"Auto", WheelAxle::Auto}, {"Front", WheelAxle::Front}, {"Rear", WheelAxle::Rear}});
    TypeRegistry::Enum<MobileButtonType>({{"Gas", MobileButtonType::Gas},
                                          {"Brake", MobileButtonType::Brake},
                                          {"Left", MobileButtonType::Left},
                                          {"Right", MobileButtonType::Right},
                                          {"Handbrake", MobileButtonType::Handbrake}});
    TypeRegistry::Enum<VehicleLightType>({{"HeadLight", VehicleLightType::HeadLight},
                                          {"BrakeLight", VehicleLightType::BrakeLight},
                                          {"ReverseLight", VehicleLightType::ReverseLight}});
    TypeRegistry::Enum<VehicleCameraMode>({{"Chase", VehicleCameraMode::Chase},
                                           {"TopDown", VehicleCameraMode::TopDown},
                                           {"Wheel", VehicleCameraMode::Wheel},
                                           {"Fixed", VehicleCameraMode::Fixed}});
    TypeRegistry::Enum<MobileController>({{"TouchScreen", MobileController::TouchScreen},
                                          {"SteeringWheel", MobileController::SteeringWheel},
                                          {"Gyro", MobileController::Gyro}});
    TypeRegistry::Enum<BehaviorType>({{"Custom", BehaviorType::Custom},
                                      {"Drift", BehaviorType::Drift},
                                      {"Fun", BehaviorType::Fun}});

    using C = CarController;
    TypeRegistry::Register<CarController>("CarController")
        .Field("maxEngineTorque", &C::maxEngineTorque)
        .Field("peakTorqueRPM", &C::peakTorqueRPM)
        .Field("minEngineRPM", &C::minEngineRPM)
        .Field("maxEngineRPM", &C::maxEngineRPM)
        .Field("gearRatios", &C::gearRatios)
        .Field("reverseGearRatio", &C::reverseGearRatio)
        .Field("finalDriveRatio", &C::finalDriveRatio)
        .Field("gearShiftUpRPM", &C::gearShiftUpRPM)
        .Field("gearShiftDownRPM", &C::gearShiftDownRPM)
        .Field("gearShiftingDelay", &C::gearShiftingDelay)
        .Field("maxspeed", &C::maxspeed)
        .Field("maxReverseSpeed", &C::maxReverseSpeed)
        .Field("brakeTorque", &C::brakeTorque)
        .Field("handbrakeTorque", &C::handbrakeTorque)
        .Field("steerAngle", &C::steerAngle)
        .Field("highspeedsteerAngle", &C::highspeedsteerAngle)
        .Field("highspeedsteerAngleAtspeed", &C::highspeedsteerAngleAtspeed)
        .Field("steerHelper", &C::steerHelper)
        .Field("centerOfMass", &C::centerOfMass)
        .Field("airDrag", &C::airDrag)
        .Field("rollingResistance", &C::rollingResistance)
        .Field("rollInfluence", &C::rollInfluence)
        .Field("engineStartDelay", &C::engineStartDelay)
        .Field("canControl", &C::canControl)
        .Field("externalController", &C::externalController)
        .Field("semiAutomaticGear", &C::semiAutomaticGear)
        .Field("permanentGas", &C::permanentGas)
        .Field("lowBeamHeadLightsOn", &C::lowBeamHeadLightsOn)
        .Method("StartEngine", &C::StartEngine)
        .Method("KillEngine", &C::KillEngine)
        .Method("GearShiftUp", &C::GearShiftUp)
        .Method("GearShiftDown", &C::GearShiftDown)
        .Method("GearShiftTo", &C::GearShiftTo)
        .Method("ShiftToNeutral", &C::ShiftToNeutral)
        .Method("ShiftToReverse", &C::ShiftToReverse)
        .Method("ShiftToDrive", &C::ShiftToDrive)
        .Method("SetFrontCambers", &C::SetFrontCambers)
        .Method("SetRearCambers", &C::SetRearCambers)
        .Method("ReloadStats", &C::ReloadStats)
        .Method("SetCanControl", &C::SetCanControl)
        .Method("SetEngine", &C::SetEngine);
    TypeRegistry::Register<Wheel>("Wheel")
        .Field("radius", &Wheel::radius)
        .Field("suspensionDistance", &Wheel::suspensionDistance)
        .Field("suspensionSpring", &Wheel::suspensionSpring)
        .Field("suspensionDamper", &Wheel::suspensionDamper)
        .Field("grip", &Wheel::grip)
        .Field("canPower", &Wheel::canPower)
        .Field("canSteer", &Wheel::canSteer)
        .Field("canBrake", &Wheel::canBrake)
        .Field("canHandbrake", &Wheel::canHandbrake)
        .Field("axle", &Wheel::axle)
        .Field("camber", &Wheel::camber)
        .Field("wheelModel", &Wheel::wheelModel);
    TypeRegistry::Register<VehicleLight>("VehicleLight")
        .Field("lightType", &VehicleLight::lightType)
        .Field("onColor", &VehicleLight::onColor)
        .Field("offColor", &VehicleLight::offColor);
    TypeRegistry::Register<MobileInput>("MobileInput")
        .Field("buttonType", &MobileInput::buttonType)
        .Method("Press", &MobileInput::Press)
        .Method("Release", &MobileInput::Release);
    TypeRegistry::Register<SteeringWheel>("SteeringWheel")
        .Field("maximumSteeringAngle", &SteeringWheel::maximumSteeringAngle)
        .Field("releaseSpeed", &SteeringWheel::releaseSpeed)
        .Field("deadZoneRadius", &SteeringWheel::deadZoneRadius);
    TypeRegistry::Register<Skidmarks>("Skidmarks")
        .Field("maxMarks", &Skidmarks::maxMarks)
        .Field("markWidth", &Skidmarks::markWidth)
        .Field("minDistance", &Skidmarks::minDistance);
    TypeRegistry::Register<MobileButtons>("MobileButtons")
        .Field("gasButton", &MobileButtons::gasButton)
        .Field("brakeButton", &MobileButtons::brakeButton)
        .Field("leftButton", &MobileButtons::leftButton)
        .Field("rightButton", &MobileButtons::rightButton)
        .Field("handbrakeButton", &MobileButtons::handbrakeButton)
        .Field("steeringWheel", &MobileButtons::steeringWheel);
    using V = VehicleCamera;
    TypeRegistry::Register<VehicleCamera>("VehicleCamera")
        .Field("cameraMode", &V::cameraMode)
        .Field("playerCar", &V::playerCar)
        .Field("priority", &V::priority)
        .Field("useTopDownCamera", &V::useTopDownCamera)
        .Field("useWheelCamera", &V::useWheelCamera)
        .Field("useFixedCamera", &V::useFixedCamera)
        .Field("useOcclusion", &V::useOcclusion)
        .Field("occlusionLayerMask", &V::occlusionLayerMask)
        .Field("chaseDistance", &V::chaseDistance)
        .Field("chaseHeight", &V::chaseHeight)
        .Field("chaseLookHeight", &V::chaseLookHeight)
        .Field("chaseRotationDamping", &V::chaseRotationDamping)
        .Field("chaseHeightDamping", &V::chaseHeightDamping)
        .Field("chaseFieldOfView", &V::chaseFieldOfView)
        .Field("topDownHeight", &V::topDownHeight)
        .Field("topDownFollowsHeading", &V::topDownFollowsHeading)
        .Field("topDownFieldOfView", &V::topDownFieldOfView)
        .Field("wheelCameraOffset", &V::wheelCameraOffset)
        .Field("wheelFieldOfView", &V::wheelFieldOfView)
        .Field("fixedMaxDistance", &V::fixedMaxDistance)
        .Field("fixedHeight", &V::fixedHeight)
        .Field("fixedFieldOfView", &V::fixedFieldOfView)
        .Method("ChangeCamera", static_cast<void (V::*)()>(&V::ChangeCamera))
        .Method("RemoveTarget", &V::RemoveTarget)
        .Method("ResetView", &V::ResetView);
}

}  // namespace

void InstallVehicleKit() {
    InstallPhysics();
    InstallCameras();
    InstallUI();
    RegisterTypes();
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Engine::AddResetHook([] {
        VehicleSettings::ResetToDefaults();
        VehicleSceneManager::Reset();
    });
}

}  // namespace platform
