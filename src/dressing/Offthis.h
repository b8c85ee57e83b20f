// An object that goes away when the player's car drives into it.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Collider.h"

class Offthis : public platform::Behaviour {
public:
    CARPARK_REFLECT(Offthis);

    void OnTriggerEnter(platform::Collider* other) override;
};
