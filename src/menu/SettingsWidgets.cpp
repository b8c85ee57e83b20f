/*
 * Neither widget holds state or fields to reflect: one reacts to an event, the other sets its size
 * once, if a Scrollbar is present.
 */
#include "menu/SettingsWidgets.h"

#include "platform/core/Debug.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Scrollbar.h"

void SliderDeselect::Reflect(platform::ComponentBuilder<SliderDeselect>&) {}

void SliderDeselect::OnDeselect(platform::BaseEventData&) { platform::Debug::Log("Deselected"); }

void fakeScrollBar::Reflect(platform::ComponentBuilder<fakeScrollBar>&) {}

void fakeScrollBar::Awake() {
    if (auto* bar = GetComponent<platform::Scrollbar>()) bar->SetSize(kHandleSize);
}
