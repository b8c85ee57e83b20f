/*
 * Each fixed step with a connected body, the object's own body is made kinematic and told to move
 * to its transform's pose.
 */
#include "platform/physics/FixedJoint.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace platform {

void FixedJoint::FixedUpdate() {
    if (!connectedBody) return;
    Rigidbody* own = GetComponent<Rigidbody>();
    // A body connected to itself is left alone.
    if (!own || own == connectedBody.get()) return;
    own->isKinematic = true;
    own->MovePosition(transform()->position());
    own->MoveRotation(transform()->rotation());
}

void FixedJoint::Reflect(ComponentBuilder<FixedJoint>& r) { r.FIELD(connectedBody); }

}  // namespace platform
