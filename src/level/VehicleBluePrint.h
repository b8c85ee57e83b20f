// Sits on a vehicle prefab and leaves a copy of the vehicle's blueprint
// object where the vehicle stands, e.g. at a finished stage of a parking chain.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class VehicleBluePrint : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> bluePrint;

    // The copy placed by the last call (none before it).
    platform::Ref<platform::GameObject> lastCopy;

    void LeaveBluePrint();
};
