/*
 * Tints the object's Graphic: pointer down applies pressedTint, while pointer up and disabling
 * both go through Show(false) to white. Without a Graphic nothing happens.
 */
#include "level/PressedLook.h"

#include "platform/core/Reflection.h"
#include "platform/ui/Graphic.h"

void PressedLook::Show(bool pressed) {
    if (auto* g = GetComponent<platform::Graphic>())
        g->SetTint(pressed ? pressedTint : platform::Color::white());
}

void PressedLook::OnPointerDown(platform::PointerEventData&) { Show(true); }
void PressedLook::OnPointerUp(platform::PointerEventData&) { Show(false); }
void PressedLook::OnDisable() { Show(false); }

void PressedLook::Reflect(platform::ComponentBuilder<PressedLook>& r) { r.FIELD(pressedTint); }
