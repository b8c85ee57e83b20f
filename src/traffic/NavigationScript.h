// A car steered by its nav-mesh agent from checkpoint to checkpoint, round
// and round, halting while the player is in its sensor ray.
//
// The cycle takes in every checkpoint of the list, the last one included,
// then starts again at the first.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/nav/NavMeshAgent.h"

class NavigationScript : public platform::Behaviour {
public:
    CARPARK_REFLECT(NavigationScript);

    std::vector<platform::Ref<platform::Transform>> checkPoints;
    int cpCounter = 0;
    platform::Ref<platform::NavMeshAgent> agent;
    platform::Ref<platform::Transform> raycastPoint;
    int speed = 8;

    // A checkpoint nearer than this counts as reached.
    static constexpr float kReached = 10.0f;
    static constexpr float kSensorLength = 25.0f;

    void NextCheckpoint();
    void ObstacleCheck();

    void Start() override;
};
