// Blinking lights: all `Lights` on for 0.5 s, off for 0.5 s, for as long as
// the object is active.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class redONOFF : public platform::Behaviour {
public:
    CARPARK_REFLECT(redONOFF);
    static constexpr float kHalfPeriod = 0.5f;
    std::vector<platform::Ref<platform::GameObject>> Lights;

    void Start() override;
    void LightsOn();
    void LightsOff();

private:
    void SetAll(bool on);
};
