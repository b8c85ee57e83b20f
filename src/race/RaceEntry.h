// Enters the player's vehicle in the race: once the level has placed it,
// gives it a ranking component with `positionText` as its label, puts the
// label over it and hands it to the ranking.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "race/CarRankingScript.h"

class RaceEntry : public platform::Behaviour {
public:
    CARPARK_REFLECT(RaceEntry);
    platform::Ref<platform::Text> positionText;
    int id = 0;

    void Update() override;

    CarRankingScript* entered() const { return entered_.get(); }

private:
    platform::Ref<CarRankingScript> entered_;
};
