// Two small widgets of the settings panels. SliderDeselect logs "Deselected"
// when its slider loses the selection; fakeScrollBar gives the scroll bar on
// its object a thin handle (5% of the bar) when it is created.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

class SliderDeselect : public platform::Behaviour, public platform::IDeselectHandler {
public:
    CARPARK_REFLECT(SliderDeselect);

    void OnDeselect(platform::BaseEventData& eventData) override;
};

class fakeScrollBar : public platform::Behaviour {
public:
    CARPARK_REFLECT(fakeScrollBar);

    static constexpr float kHandleSize = 0.05f;

    void Awake() override;
};
