// A corner sensor of a parking spot: counts the vehicle's bodies inside it
// into the spots' shared counter.
#pragma once

#include "level/FinalParking.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

class parkingCounter : public platform::Behaviour {
public:
    CARPARK_REFLECT(parkingCounter);
    platform::Ref<FinalParking> parentScript;

    void Start() override;
    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;
};
