// The retractable fifth wheel under the player's car. Lowering it freezes
// the car, switches to the manoeuvre camera and hides the driving controls;
// the wheel comes down and the car tilts onto it, and 5 s after the start
// two buttons swing the car about the world vertical axis (the wheel spins
// as it rolls) unless the side sensor of that side sees an obstacle.
// Raising it levels the car and hands back the driving controls.
//
// The buttons, pointers and camera belong to the level; when the car's
// prefab leaves them unset they are taken from the level's fifth-wheel
// controls (kControlsPath) and camera (kCameraPath) at start.
#pragma once

#include "platform/cameras/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/CarRaycaster.h"

class Activate5thWheelControls;

class FifthWheel : public platform::Behaviour {
public:
    CARPARK_REFLECT(FifthWheel);
    static constexpr const char* kControlsPath = "LevelUI/Canvas/HUD/FifthWheelControls";
    static constexpr const char* kCameraPath = "LevelUI/FifthWheelCam";
    // Local height of the wheel, lowered and raised; the tilt onto it.
    static constexpr float kLoweredHeight = 0.02786634f;
    static constexpr float kRaisedHeight = 0.5039995f;
    static constexpr float kTilt = 4.13f;
    static constexpr int kCameraPriority = 10;

    platform::Ref<Activate5thWheelControls> _activator;
    platform::Ref<platform::Transform> FifthWheelTransform;
    platform::Ref<platform::Transform> CarTransform;
    platform::Ref<platform::Rigidbody> _carRigidbody;
    platform::Ref<CarRaycaster> _carRaycaster;
    platform::Vector3 ToRotateTarget;
    platform::Vector3 ToRotateOriginal;
    platform::Ref<platform::VirtualCamera> CM_Cam;
    platform::Ref<platform::GameObject> LeftBtn;
    platform::Ref<platform::GameObject> RightBtn;
    platform::Ref<platform::GameObject> ActivateBtn;
    platform::Ref<platform::GameObject> DeactivateBtn;
    platform::Ref<platform::GameObject> Pointer1;
    platform::Ref<platform::GameObject> Pointer2;
    float rotationSpeed = 20.0f;
    float wheelRotationSpeed = 180.0f;
    bool rotationIsRequired = false;
    int rotationSide = 0;

    // The wheel is down and the swing controls are live.
    static inline bool is5thWheelMode = false;

    void Start() override;
    void Update() override;

    void Activate5thWheel();
    void Deactivate5thWheel();
    void onButtonPressed(int value);
    void onButtonReleased();

    void CaptureTilt();
    void Activation();
    void ButtonsON();
    void Deactivation();

private:
    void TakeLevelControls();
    void Show(const platform::Ref<platform::GameObject>& o, bool on);
    void SetCarControls(bool on);
    platform::Vector3 CarEuler() const;
};
