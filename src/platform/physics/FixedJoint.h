// A fixed joint: holds its object's body to `connectedBody`. The held body
// is kinematic and rides where its transform puts it (a figure parented
// under the connected body moves with it); without a connected body it is
// free.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

class FixedJoint : public Behaviour {
public:
    CARPARK_REFLECT(FixedJoint);
    Ref<Rigidbody> connectedBody;

    void FixedUpdate() override;
};

}  // namespace platform
