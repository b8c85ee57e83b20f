// A start trigger: the first thing to enter it (any object) starts its
// path car; later entries do nothing.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/paths/PathFollower.h"
#include "platform/physics/Collider.h"

class AI_Collider : public platform::Behaviour {
public:
    CARPARK_REFLECT(AI_Collider);

    platform::Ref<platform::PathFollower> _vehicleAI;
    bool isOnce = true;

    void StartAIVehicle();
    void OnTriggerEnter(platform::Collider* other) override;
};
