// The start of a race: the computer cars stand still with their wheels at
// rest through the intro (AnimationTime seconds of game time), then the
// race UI comes up and, a second later, the cars set off along their paths.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/paths/PathFollower.h"
#include "traffic/trafficCarWheelRotation.h"

class RaceStart : public platform::Behaviour {
public:
    CARPARK_REFLECT(RaceStart);
    static constexpr float kRaceSpeed = 30.0f;

    std::vector<platform::Ref<platform::PathFollower>> pathFollowers;
    platform::Ref<platform::GameObject> UI;
    float AnimationTime = 5.0f;
    std::vector<platform::Ref<trafficCarWheelRotation>> Wheels;

    void Start() override;

    void StopCars();
    void StartCars();

private:
    platform::Routine Intro();
};
