// The highlight of the selected mode on the mode screen: its picture shown
// and its shine effect running, every other mode's off.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class UnlockedModeCheck : public platform::Behaviour {
public:
    CARPARK_REFLECT(UnlockedModeCheck);
    // Per selected-mode value.
    std::vector<platform::Ref<platform::GameObject>> ModeSelectedImg;
    std::vector<platform::Ref<platform::Behaviour>> SelectedEffects;

    void Start() override;
    // Also run by the menu after every layout of the mode screen.
    void ModeCheck();
};
