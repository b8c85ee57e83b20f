// Orders every car of the race by progress each frame, highest first (equal
// progress keeps the previous order), and writes each car's place into its
// position and label. One per race scene.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "race/CarRankingScript.h"

class RankingManagerScript : public platform::Behaviour {
public:
    CARPARK_REFLECT(RankingManagerScript);
    std::vector<platform::Ref<CarRankingScript>> cars;

    static inline RankingManagerScript* instance = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Sorts and numbers the cars (what Update does).
    void Rank();
    // Every car back to progress 0 from checkpoint `other`.
    void ResetDistance(platform::Collider* other);
};
