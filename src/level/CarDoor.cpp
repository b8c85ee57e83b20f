/*
 * Steps a hinge angle towards a target each frame and writes it as the local rotation. Without an
 * animator the target is shut.
 */
#include "level/CarDoor.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void CarDoor::Update() {
    auto* anim = GetComponent<platform::Animator>();
    const float want = anim && anim->GetBool("Open") ? openAngle : 0.0f;
    // The exact comparison works because the min and max below land precisely on the target.
    if (angle_ == want) return;
    // With 70 degrees over 0.6 s, a frame of 0.03 s turns 3.5 degrees; the floor on swingTime
    // prevents division by zero.
    const float step = std::fabs(openAngle) * platform::Time::deltaTime / std::max(swingTime, 1e-3f);
    angle_ = angle_ < want ? std::min(want, angle_ + step) : std::max(want, angle_ - step);
    transform()->SetLocalRotation(platform::Quaternion::Euler(platform::Vector3(0, angle_, 0)));
}

void CarDoor::Reflect(platform::ComponentBuilder<CarDoor>& r) {
    r.FIELD(openAngle);
    r.FIELD(swingTime);
}
