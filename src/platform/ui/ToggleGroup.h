// Keeps at most one of its toggles on; with allowSwitchOff false, also at
// least one (the one on cannot be clicked off).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    CARPARK_REFLECT(ToggleGroup);
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns the others off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // With switching off not allowed, turns the first toggle on when none is.
    void EnsureValidState();

    void Start() override;
    void OnEnable() override;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace platform
