// A corner sensor of a fifth-wheel bay: counts the car's bodies inside it
// into the fifth-wheel spot's shared counter.
#pragma once

#include "level/FinalParking5thWheelLevels.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

class parkingCounterNEW : public platform::Behaviour {
public:
    CARPARK_REFLECT(parkingCounterNEW);
    platform::Ref<FinalParking5thWheelLevels> parentScript;

    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;
};
