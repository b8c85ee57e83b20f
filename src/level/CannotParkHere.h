// A zone where parking is not allowed: its warning panel shows while the
// player's car is inside.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

class CannotParkHere : public platform::Behaviour {
public:
    CARPARK_REFLECT(CannotParkHere);
    platform::Ref<platform::GameObject> CannotPark;

    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;
};
