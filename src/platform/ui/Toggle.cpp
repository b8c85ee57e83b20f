/*
 * Holds an on/off flag and settles it with an optional group before showing or reporting it.
 * Clicks and setters meet in Set, which may have the group turn other toggles off, then updates
 * the graphic and fires the event. OnEnable and OnDisable add the toggle to the group's list and
 * take it out.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Reflection.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::Set(bool on, bool sendCallback) {
    if (isOn_ == on) return;
    // Stored before the group is told: each toggle being switched off asks AnyTogglesOn, and this
    // one must already count as on or they would turn back on.
    isOn_ = on;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last one on in a group that must keep one stays on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            // Undoes a refused switch-off; the event below then reports true.
            isOn_ = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = registeredGroup_.get(); old && old != group) old->UnregisterToggle(this);
    registeredGroup_ = nullptr;
    group_ = group;
    // An inactive toggle only remembers the group and registers in OnEnable.
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        registeredGroup_ = group;
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(this);
        registeredGroup_ = g;
    }
    UpdateVisuals();
}

void Toggle::OnDisable() {
    // Once out of the list, a disabled toggle no longer counts as on for its group.
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
    registeredGroup_ = nullptr;
    Selectable::OnDisable();
}

void Toggle::UpdateVisuals() {
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.1f, true);
}

void Toggle::Reflect(ComponentBuilder<Toggle>& r) {
    platform::EnumNames<ToggleTransition>("None Fade");
    r.Base<Selectable>();
    r.FIELD_AS("isOn", isOn_);
    r.FIELD(toggleTransition);
    r.FIELD(graphic);
    r.FIELD_AS("group", group_);
    r.FIELD(onValueChanged);
    r.METHOD(SetIsOn);
}

}  // namespace platform
