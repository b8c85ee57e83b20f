// An on/off control: a click flips isOn and sends onValueChanged with the
// new state. The checkmark graphic shows while on. In a group, turning one
// on turns the others off.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Graphic;
class ToggleGroup;
struct UiTypes;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    CARPARK_REFLECT(Toggle);
    enum class ToggleTransition { None, Fade };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void UpdateVisuals() override;

private:
    friend struct UiTypes;
    void Set(bool on, bool sendCallback);

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
    Ref<ToggleGroup> registeredGroup_;
};

}  // namespace platform
