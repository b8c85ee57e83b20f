// A numbered checkpoint across the race course: a car (tagged "Car" or
// "Player", with a ranking component on its body) crossing it is racing
// from here on, with progress checkPointNumber x 100000.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "race/CarRankingScript.h"

class CheckPointDetectionScript : public platform::Behaviour {
public:
    CARPARK_REFLECT(CheckPointDetectionScript);
    static constexpr float kCheckPointDistance = 100000.0f;

    int checkPointNumber = 0;
    platform::Ref<CarRankingScript> carScript;
    platform::Ref<platform::Collider> collider;
    // Fired on every crossing that counts.
    platform::Event<> onCrossed;

    void Awake() override;
    void OnTriggerEnter(platform::Collider* other) override;

    // The ranking component of the car a collider belongs to: on the
    // collider's object or on its rigid body's object.
    static CarRankingScript* RankingOf(platform::Collider* other);
};
