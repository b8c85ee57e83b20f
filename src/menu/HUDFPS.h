// A frames-per-second label, refreshed at most once per _hudRefreshRate
// seconds of unscaled time, so it keeps counting while the game is paused.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

class HUDFPS : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(HUDFPS);
    platform::Ref<platform::Text> _fpsText;
    float _hudRefreshRate = 1.0f;
    float _timer = 0.0f;  // unscaled time of the next refresh

    void Update() override;
};
