// A bay the computer car must not take: when an "AIVehicle" reaches it first
// the level fails through its own panel; when the player gets there first the
// trigger goes away. Either way it acts once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

class AICarParked : public platform::Behaviour {
public:
    CARPARK_REFLECT(AICarParked);
    platform::Ref<platform::GameObject> CustomLevelFailedPanel;

    void OnTriggerEnter(platform::Collider* other) override;
};
