// Removes all of a level's traffic (the object tagged "TrafficParent" and
// everything under it) 2 s into the level on a low-end device.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class TrafficOFF : public platform::Behaviour {
public:
    CARPARK_REFLECT(TrafficOFF);

    platform::Ref<platform::GameObject> _traffic;

    void FindTargets();
    void DestroyThem();

    void Start() override;
};
