/*
 * Sets up the slider from the store, then lets two buttons move it by 1, each step updating the
 * live vehicle setting and the store.
 */
#include "menu/SliderSensitivity.h"

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/vehiclekit/VehicleSettings.h"
#include "store/PlayerPrefsManager.h"

using P = PlayerPrefsManager;

void SliderSensitivity::Reflect(platform::ComponentBuilder<SliderSensitivity>& r) {
    r.FIELD(sensitivitySlider).FIELD(lowVal).FIELD(highVal);
    r.METHOD(IncreaseSensitivity).METHOD(DecreaseSensitivity);
}

void SliderSensitivity::Start() {
    if (!sensitivitySlider) return;
    // The limits go in before the value, so that it is set against the final range.
    sensitivitySlider->SetMinValue(static_cast<float>(lowVal));
    sensitivitySlider->SetMaxValue(static_cast<float>(highVal));
    // The store's getter reads 5 when nothing is stored.
    sensitivitySlider->SetValueWithoutNotify(P::GetSensitivity());
}

void SliderSensitivity::IncreaseSensitivity() { Step(+1.0f); }
void SliderSensitivity::DecreaseSensitivity() { Step(-1.0f); }

void SliderSensitivity::Step(float by) {
    if (!sensitivitySlider) return;
    sensitivitySlider->SetValue(sensitivitySlider->value() + by);
    // Read back because the slider may have held the step within its limits.
    const float value = sensitivitySlider->value();
    platform::VehicleSettings::uiButtonSensitivity = value;
    // The store keeps whole numbers: 5.5 is saved as 5, while the live setting stays 5.5.
    P::SetSensitivity(static_cast<int>(std::floor(value)));
}
