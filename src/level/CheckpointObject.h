// One checkpoint of the route: the vehicle or its trailer crossing it
// reports to the route.
#pragma once

#include "level/Checkpoints.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

class CheckpointObject : public platform::Behaviour {
public:
    CARPARK_REFLECT(CheckpointObject);
    platform::Ref<Checkpoints> _Checkpoint;

    void Start() override;
    void OnTriggerEnter(platform::Collider* other) override;
};
