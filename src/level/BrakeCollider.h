// The brake tutorial: the first body into the trigger freezes the level and
// shows the brake prompt with the brake button pulsing; its resume button
// (Resume) closes it and lets the level run on; it does not come again.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenAnimation.h"

class BrakeCollider : public platform::Behaviour {
public:
    CARPARK_REFLECT(BrakeCollider);
    platform::Ref<platform::GameObject> BrakeTutorialPanel;
    platform::Ref<platform::TweenAnimation> BrakeBtn;
    bool isOnce = false;

    void Start() override;
    void OnTriggerEnter(platform::Collider* other) override;
    void Resume();
};
