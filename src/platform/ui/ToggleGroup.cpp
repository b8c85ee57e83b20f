/*
 * Keeps a list of registered toggles and enforces how many may be on. A toggle that turns on calls
 * NotifyToggleOn, which switches the others off through their own setters, and those ask
 * AnyTogglesOn in return. Registration order matters, since the first toggle wins when the group
 * has to choose.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/ui/Toggle.h"

namespace platform {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // Drops entries whose toggle is gone; a repeated registration below adds nothing.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    for (const Ref<Toggle>& t : toggles_)
        if (t.get() == toggle) return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Copies: turning one off may register or unregister others.
    std::vector<Ref<Toggle>> list = toggles_;
    for (const Ref<Toggle>& t : list) {
        // Checked at each turn, because a listener run for an earlier toggle may have destroyed
        // this one.
        if (!t || t.get() == toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) out.push_back(t.get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Without this, the last toggle would find no other on and turn itself back on. The old rule
    // returns after the loop.
    allowSwitchOff = true;
    std::vector<Ref<Toggle>> list = toggles_;
    for (const Ref<Toggle>& t : list) {
        if (!t) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn()) {
        for (const Ref<Toggle>& t : toggles_)
            if (t) {
                t->SetIsOn(true);
                // Leaves at once, so a listener that changes toggles_ cannot disturb the
                // iteration.
                break;
            }
    }
    // More than one on (set in a scene file): the first keeps it.
    std::vector<Toggle*> on = ActiveToggles();
    // With the second and third on, the second stays and the third goes off without an event.
    for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOnWithoutNotify(false);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnEnable() {
    EnsureValidState();
}

void ToggleGroup::Reflect(ComponentBuilder<ToggleGroup>& r) {
    // Only the rule is reflected; toggles_ fills up as toggles register.
    r.FIELD(allowSwitchOff);
}

}  // namespace platform
