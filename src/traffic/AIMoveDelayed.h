// Starts a path car 2 s after StartVehicleDelayed (a scene event).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/paths/PathFollower.h"

class AIMoveDelayed : public platform::Behaviour {
public:
    CARPARK_REFLECT(AIMoveDelayed);

    platform::Ref<platform::PathFollower> _AIVehicle;

    static constexpr float kDelay = 2.0f;

    void StartVehicleDelayed();
    void StartVehicle();
};
