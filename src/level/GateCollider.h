// A two-leaf gate: entry plays both leaves' tween animations, exit kills both.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenAnimation.h"

class GateCollider : public platform::Behaviour {
public:
    CARPARK_REFLECT(GateCollider);
    platform::Ref<platform::TweenAnimation> Gate1;
    platform::Ref<platform::TweenAnimation> Gate2;

    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;
};
