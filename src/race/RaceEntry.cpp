/*
 * Polls each frame until the player exists, then finds or creates its ranking component, registers
 * it once and disables itself.
 */
#include "race/RaceEntry.h"

#include <algorithm>

#include "level/GameControllerNEW.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/vehiclekit/CarController.h"
#include "race/RankingManagerScript.h"
#include "race/ScreenLabel.h"

void RaceEntry::Update() {
    if (entered_) return;
    platform::GameObject* player = GameControllerNEW::playerRef.get();
    if (!player) return;
    auto* car = player->GetComponentInChildren<platform::CarController>(true);
    // The component goes on the object that holds the car controller, or on the player object
    // itself when there is none.
    platform::GameObject* body = car ? car->gameObject() : player;
    CarRankingScript* ranking = body->GetComponent<CarRankingScript>();
    // A ranking component that is already there keeps its own label and id.
    if (!ranking) {
        ranking = body->AddComponent<CarRankingScript>();
        ranking->positionText = positionText;
        ranking->id = id;
    }
    entered_ = ranking;
    if (positionText)
        if (auto* label = positionText->GetComponent<ScreenLabel>()) label->target = body->transform();
    if (RankingManagerScript* manager = RankingManagerScript::instance) {
        auto& cars = manager->cars;
        // The list's size feeds the number of entrants at the finish, so a second entry for the
        // same car would count it twice.
        if (std::find(cars.begin(), cars.end(), platform::Ref<CarRankingScript>(ranking)) == cars.end())
            cars.push_back(ranking);
    }
    SetEnabled(false);
}

void RaceEntry::Reflect(platform::ComponentBuilder<RaceEntry>& r) {
    r.FIELD(positionText);
    r.FIELD(id);
}
