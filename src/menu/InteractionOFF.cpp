/*
 * Disables the button found on the same object and schedules its return with a delayed call.
 */
#include "menu/InteractionOFF.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"

void InteractionOFF::InteractionOff() {
    auto* button = GetComponent<platform::Button>();
    if (!button) return;
    button->interactable = false;
    Invoke(&InteractionOFF::InteractionOn, kLockSeconds);
}

void InteractionOFF::InteractionOn() {
    // Looked up again because the button may be gone by the time the delay ends.
    if (auto* button = GetComponent<platform::Button>()) button->interactable = true;
}

void InteractionOFF::Reflect(platform::ComponentBuilder<InteractionOFF>& r) {
    r.METHOD(InteractionOff);
}
