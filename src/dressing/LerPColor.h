// A colour pulse: the renderer's colour runs from `colorStart` to `colorEnd`
// and back, `duration` seconds each way, on game time.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Renderer.h"

class LerPColor : public platform::Behaviour {
public:
    CARPARK_REFLECT(LerPColor);
    platform::Color colorStart{1, 0, 0, 1};
    platform::Color colorEnd{1, 1, 1, 1};
    float duration = 0.1f;
    platform::Ref<platform::Renderer> rend;

    void Start() override;
    void Update() override;
    // The share of the way from start to end at game time `time`.
    static float Phase(float time, float duration);
};
