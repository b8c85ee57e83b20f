// The destination marker of a one-touch level, a trigger volume: the first
// time the player's car touches it the car is held where it is, the arrival
// effect shows, and 2 s later the level clears.
#pragma once

#include "onetouch/OTD_GameController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

class OTD_ParkingFinalDestination : public platform::Behaviour {
public:
    CARPARK_REFLECT(OTD_ParkingFinalDestination);
    bool reached = false;
    platform::Ref<OTD_GameController> gameController;
    platform::Ref<platform::GameObject> completeEffect;

    void OnTriggerEnter(platform::Collider* other) override;
    void Arrived();
};
