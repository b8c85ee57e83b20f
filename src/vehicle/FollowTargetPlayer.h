// A top-down follower: 1 s after start it finds the player's car and from
// then on sits at the car's position plus `offset`, after every frame's
// movement.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class FollowTargetPlayer : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(FollowTargetPlayer);
    platform::Ref<platform::GameObject> target;
    platform::Vector3 offset{0.0f, 7.5f, 0.0f};

    void Start() override;
    void LateUpdate() override;
    void FindPlayer();
};
