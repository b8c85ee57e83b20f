// A panel shown for a moment: it takes itself off the screen `duration`
// seconds of real time after it was shown.
#pragma once

#include "platform/core/Component.h"

class ScreenFlash : public platform::Behaviour {
public:
    CARPARK_REFLECT(ScreenFlash);
    float duration = 0.35f;

    void OnEnable() override;
    void Update() override;

private:
    double shownAt_ = 0.0;
};
