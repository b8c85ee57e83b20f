// A barrier that moves while something is in its trigger: entry plays the
// barrier's tween animation, exit kills it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenAnimation.h"

class BarrierCollider : public platform::Behaviour {
public:
    CARPARK_REFLECT(BarrierCollider);
    platform::Ref<platform::TweenAnimation> Barrier;

    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;
};
