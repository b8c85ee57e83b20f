/*
 * Gates Bullet's vehicle update on the state of the chassis: a world step either runs the base
 * update and counts it, or leaves the vehicle as it was.
 */
#include "platform/vehiclekit/RaycastVehicle.h"

#include "platform/physics/Rigidbody.h"

namespace platform {

RaycastVehicle::RaycastVehicle(const btVehicleTuning& tuning, Rigidbody* chassis,
                               btVehicleRaycaster* raycaster)
    : btRaycastVehicle(tuning, chassis->bulletBody(), raycaster), chassis_(chassis) {}

bool RaycastVehicle::CanSimulate() const {
    // Tested first, because the base class keeps a raw body pointer that outlives the component.
    if (!chassis_) return false;
    const btRigidBody* body = getRigidBody();
    return body && body->getBroadphaseHandle() && body->getInvMass() > 0 && body->isActive();
}

void RaycastVehicle::updateAction(btCollisionWorld* world, btScalar step) {
    if (!CanSimulate()) return;
    ++steps_;
    btRaycastVehicle::updateAction(world, step);
}

}  // namespace platform
