// A level's handling preset (DrivePresets::ApplyDriveMode), applied when the
// component is created; mode 2 also raises the player's top speed to 160
// km/h 1.5 s later. CustomControlCar sets the one-touch driving instead.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/vehiclekit/CarController.h"

class DriveModeSelector : public platform::Behaviour {
public:
    CARPARK_REFLECT(DriveModeSelector);

    static constexpr float kFunTopSpeed = 160.0f;
    static constexpr float kFunDelay = 1.5f;

    int driveMode = 0;
    platform::Ref<platform::GameObject> HandbrakeButton;

    void Awake() override;
    void RaiseTopSpeed();
};

class CustomControlCar : public platform::Behaviour {
public:
    CARPARK_REFLECT(CustomControlCar);

    platform::Ref<platform::CarController> activeplayer;

    void Awake() override;
};
