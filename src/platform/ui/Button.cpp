/*
 * Sends left clicks and calls from code through the same Press, which invokes onClick only while
 * the control is interactable; other buttons are ignored.
 */
#include "platform/ui/Button.h"

#include "platform/core/Reflection.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::Reflect(ComponentBuilder<Button>& r) {
    r.Base<Selectable>();
    r.FIELD(onClick);
    r.METHOD(Press);
}

}  // namespace platform
