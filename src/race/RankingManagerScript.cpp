/*
 * Maintains the live standings of a race. The cars are collected once at start; each frame,
 * references to removed cars are dropped, the rest are sorted by distance and each car is given
 * its place.
 */
#include "race/RankingManagerScript.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

void RankingManagerScript::Awake() { instance = this; }

void RankingManagerScript::OnDestroy() {
    // A later manager may already have taken over instance, so only the current holder clears it.
    if (instance == this) instance = nullptr;
}

void RankingManagerScript::Start() {
    cars.clear();
    for (CarRankingScript* car : platform::GameObject::FindObjectsOfType<CarRankingScript>()) cars.push_back(car);
}

void RankingManagerScript::Update() { Rank(); }

void RankingManagerScript::Rank() {
    // A computer car removed at the finish leaves the race.
    std::erase_if(cars, [](const platform::Ref<CarRankingScript>& c) { return !c; });
    // Must follow the erase, because the comparison dereferences both references. Distances 5, 9,
    // 5 give places 2, 1, 3.
    std::stable_sort(cars.begin(), cars.end(), [](const auto& a, const auto& b) {
        return a->distanceTravelled > b->distanceTravelled;
    });
    for (size_t i = 0; i < cars.size(); ++i) {
        cars[i]->position = static_cast<int>(i) + 1;
        cars[i]->ShowPosition();
    }
}

void RankingManagerScript::ResetDistance(platform::Collider* other) {
    for (auto& car : cars) {
        if (!car) continue;
        car->distanceTravelled = 0.0f;
        car->lastCheckPoint = other ? other->transform() : nullptr;
    }
}

void RankingManagerScript::Reflect(platform::ComponentBuilder<RankingManagerScript>& r) {
    r.FIELD(cars);
    r.METHOD(ResetDistance);
}
