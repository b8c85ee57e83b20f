// A ray along the object's forward direction, every physics step, against
// physics layer 9 only: while it hits, the raise prompt shows (unless the
// fifth wheel is already being raised); while it does not, the prompt hides.
#pragma once

#include "level/DeactivatePromptMessage.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Raycaster : public platform::Behaviour {
public:
    CARPARK_REFLECT(Raycaster);
    static constexpr int kLayerMask = 1 << 9;
    platform::Ref<DeactivatePromptMessage> _deactivatePromptMessage;
    float _distance = 1.0f;

    void FixedUpdate() override;
};
