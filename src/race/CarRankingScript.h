// A car's standing in a race, on the player's car and on every computer
// car: its progress (the last checkpoint's number times 100000, plus the
// distance from that checkpoint added up frame by frame) and the position
// label ("1st", "2nd", ...) shown over it once it is racing.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

class CarRankingScript : public platform::Behaviour {
public:
    CARPARK_REFLECT(CarRankingScript);
    platform::Ref<platform::Transform> lastCheckPoint;
    float distanceTravelled = 0.0f;
    int position = 0;
    platform::Ref<platform::Text> positionText;
    int id = 0;
    bool startRace = false;

    void Start() override;
    void Update() override;

    // The race is on for this car from checkpoint `other` with progress
    // checkPointNumber x Distance.
    void CheckPointTrigger(int checkPointNumber, float Distance, platform::Collider* other);

    // Writes `position` into the label ("1st", "12th", "22nd").
    void ShowPosition();
    static std::string Ordinal(int n);

private:
    int shown_ = -1;
};
