// A control that calls onClick when pressed and released on it while
// interactable.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    CARPARK_REFLECT(Button);
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks from code (scripted runs, bound calls).
    void Press();
};

}  // namespace platform
