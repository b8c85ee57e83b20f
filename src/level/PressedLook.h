// A pressed look for on-screen controls that are not buttons (those driven
// by an EventTrigger, like STOP and the fifth wheel's swing buttons): the
// graphic of the object is tinted while a finger holds it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/EventHandlers.h"

class PressedLook : public platform::Behaviour,
                    public platform::IPointerDownHandler,
                    public platform::IPointerUpHandler {
public:
    CARPARK_REFLECT(PressedLook);
    platform::Color pressedTint{0.55f, 0.55f, 0.55f, 1.0f};

    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;
    // A control hidden while held must not come back looking pressed.
    void OnDisable() override;

private:
    void Show(bool pressed);
};
