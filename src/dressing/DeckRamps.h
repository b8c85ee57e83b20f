// The car transporter's deck animations: it answers the truck animator's
// triggers ("OpenTop", "CloseTop", "OpenBottom", "CloseBottom") by swinging
// that deck's ramp to its open or closed local angles.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

class DeckRamps : public platform::Behaviour {
public:
    CARPARK_REFLECT(DeckRamps);
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::Transform> topRamp;
    platform::Ref<platform::Transform> bottomRamp;
    platform::Vector3 topOpen, topClosed, bottomOpen, bottomClosed;
    float duration = 1.5f;

    // Whether the lower deck's ramp is still on its way.
    bool bottomMoving() const { return bottom_.IsActive(); }

    void Update() override;
    void OnDestroy() override;

private:
    void Swing(platform::Tween& tween, platform::Transform* ramp, platform::Vector3 to);
    platform::Tween top_, bottom_;
};
