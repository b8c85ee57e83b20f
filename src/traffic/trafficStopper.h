// Halts a path car while the player stands in the volume in front of it,
// or while the car ahead in the volume is halted for the player (a queue),
// and lets it drive on 2 s after that has left the volume.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/paths/PathFollower.h"
#include "platform/physics/Collider.h"

class trafficStopper : public platform::Behaviour {
public:
    CARPARK_REFLECT(trafficStopper);

    platform::Ref<platform::PathFollower> follower;
    // True while the way ahead is clear of the player.
    bool collisionDetected = true;

    static constexpr float kResumeDelay = 2.0f;

    void ResumeVehicle();

    void Start() override;
    void OnTriggerStay(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;

private:
    void Halt();
};
