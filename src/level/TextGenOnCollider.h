// A hint that shows for 3 s when something enters the trigger.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

class TextGenOnCollider : public platform::Behaviour {
public:
    CARPARK_REFLECT(TextGenOnCollider);
    static constexpr float kShowFor = 3.0f;
    platform::Ref<platform::GameObject> BarrierText;

    void OnTriggerEnter(platform::Collider* other) override;
    void HideText();
};
