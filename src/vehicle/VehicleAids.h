// Small components of the player's car and of the level around it.
//
// BrakeLightsSystem (on a car): the brake-light material's intensity; with
// no material set it takes the car's own brake-light copy (its modification
// component's).
// LightController (level UI): brake-light buttons on GameControllerNEW's
// player car.
// UIScript: the boost button, a push forward in first gear only.
// SpeedZones (a trigger volume): the car that stays in it gets the zone's
// top speed, and keeps it after leaving.
// SpeedBump (on a car): a light haptic tap on every speed bump it crosses.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/vehiclekit/CarController.h"

class BrakeLightsSystem : public platform::Behaviour {
public:
    CARPARK_REFLECT(BrakeLightsSystem);

    static constexpr float kOn = 4.0f;

    std::shared_ptr<platform::Material> brakeMat;
    platform::Ref<platform::CarController> playerVehicle;

    void Start() override;
    void BrakesON();
    void BrakesOFF();

private:
    void SetIntensity(float value);
};

class LightController : public platform::Behaviour {
public:
    CARPARK_REFLECT(LightController);

    // The brake material among the car's body materials.
    void OnPointerDown11();
    void OnPointerUp11();
    // The car's brake-light material.
    void OnPointerDown2();
    void OnPointerUp2();
};

class UIScript : public platform::Behaviour {
public:
    CARPARK_REFLECT(UIScript);

    float boostForce = 20.0f;
    platform::Ref<platform::GameObject> boostButton;

    void ApplyBoost();
};

class SpeedZones : public platform::Behaviour {
public:
    CARPARK_REFLECT(SpeedZones);

    static constexpr float kFindDelay = 1.0f;

    float TargetSpeed = 30.0f;
    platform::Ref<platform::CarController> _playerCar;

    void Start() override;
    void FindCar();
    void OnTriggerStay(platform::Collider* other) override;
};

class SpeedBump : public platform::Behaviour {
public:
    CARPARK_REFLECT(SpeedBump);

    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;

private:
    // The car's colliders inside each bump: one tap per crossing, however
    // many of the car's parts meet the bump.
    std::unordered_map<const platform::Collider*, int> inside_;
};
