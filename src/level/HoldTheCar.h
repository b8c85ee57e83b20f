// The pick-up point of a taxi run (one per level, reachable as `instance`):
// the player's vehicle driving in is held on the point for
// WaitTimeForAnimation seconds of real time under the pick-up camera while
// the passengers walk up and board; each one sits down at its own seat
// offset, joined to the vehicle's body. At the destination ExitFromCar lets
// them all out through the opened door.
#pragma once

#include <vector>

#include "level/GameControllerNEW.h"
#include "platform/anim/Animator.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/FixedJoint.h"
#include "platform/vehiclekit/CarController.h"

class HoldTheCar : public platform::Behaviour {
public:
    CARPARK_REFLECT(HoldTheCar);
    static inline HoldTheCar* instance = nullptr;

    platform::Ref<GameControllerNEW> levelManager;
    platform::Ref<platform::VirtualCamera> virtualCamera;
    platform::Ref<platform::GameObject> ScreenFlashPanel;
    std::vector<platform::Ref<platform::GameObject>> Passengers;
    std::vector<platform::Ref<platform::Animator>> anims;
    std::vector<platform::Ref<platform::FixedJoint>> joints;
    std::vector<platform::Vector3> offsetofinCar;
    float WaitTimeForAnimation = 3.0f;
    int currentPassengerIndex = 0;
    platform::Event<> onCaught;
    platform::Event<> onReleased;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(platform::Collider* other) override;

    void EnterCar();
    void SitInCar();
    void ExitFromCar();
    void OpenDoor(platform::GameObject* door);
    void CloseDoor();
    void WalkAwayFromCar();

    // The vehicle caught here (null before).
    platform::CarController* vehicle() const { return vehicle_.get(); }
    // True from the catch until the vehicle is released.
    bool holding() const { return holding_; }

private:
    platform::Routine Hold();
    platform::Animator* Anim(int i) const;
    platform::CarController* PlayerVehicle() const;

    platform::Ref<platform::CarController> vehicle_;
    platform::Ref<platform::Animator> door_;
    bool holding_ = false;
};
