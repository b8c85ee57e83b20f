// The "played of total" label of a mode, e.g. 5/30, from a stored counter.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

class LevelProgressText : public platform::Behaviour {
public:
    CARPARK_REFLECT(LevelProgressText);
    int totalLevelInMode = 0;
    // The stored counter of open levels to read.
    std::string PlayerPrefLevelText = "LevelUnlockedParking";
    platform::Ref<platform::Text> LevelsPlayed;
    int played = 0;

    void Start() override;
    void OnEnable() override;

private:
    void ReadCounter();
};
