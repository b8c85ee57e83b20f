// Animates the career map button of the selected level; every other button
// stands still at the start of its animation.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenAnimation.h"

class UnlockedLevelCheck : public platform::Behaviour {
public:
    CARPARK_REFLECT(UnlockedLevelCheck);
    // One per career map button, in level order.
    std::vector<platform::Ref<platform::TweenAnimation>> LevelButtons;

    void Start() override;
    // Also run by the menu after every layout of the career map.
    void LevelCheck();
};
