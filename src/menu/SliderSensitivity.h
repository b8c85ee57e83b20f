// The steering-sensitivity slider with its plus and minus buttons: it shows
// the stored "Sensitivity_" (5 when none is stored) inside lowVal..highVal,
// and each step sets the on-screen buttons' sensitivity and stores it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Slider.h"

class SliderSensitivity : public platform::Behaviour {
public:
    CARPARK_REFLECT(SliderSensitivity);

    platform::Ref<platform::Slider> sensitivitySlider;
    int lowVal = 1;
    int highVal = 10;

    void Start() override;

    void IncreaseSensitivity();
    void DecreaseSensitivity();

private:
    void Step(float by);
};
