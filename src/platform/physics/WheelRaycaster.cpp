/*
 * Answers Bullet's wheel rays with the world's closest hit, copied into Bullet's result, and
 * remembers its collider.
 */
#include "platform/physics/WheelRaycaster.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

WheelRaycaster::WheelRaycaster(Rigidbody* self, int mask) : layerMask(mask), self_(self) {}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    // Cleared first, so that a miss leaves no collider from an earlier cast; `result` then stays
    // untouched.
    last_ = nullptr;
    PhysicsWorld::RayQuery q;
    q.layerMask = layerMask;
    q.hitTriggers = false;
    q.exclude = self_ ? self_->bulletBody() : nullptr;
    RaycastHit hit;
    const btCollisionObject* object = nullptr;
    // Runs inside the step (as a vehicle action): the world must not change here.
    if (!PhysicsWorld::Get()->RayClosest(from, to, q, hit, &object)) return nullptr;
    const btScalar length = (to - from).length();
    result.m_hitPointInWorld = btVector3(hit.point.x, hit.point.y, hit.point.z);
    result.m_hitNormalInWorld = btVector3(hit.normal.x, hit.normal.y, hit.normal.z);
    // Bullet takes a fraction of the ray: a hit at 0.5 on a ray of length 2 gives 0.25. A
    // zero-length ray gives 0, avoiding the division.
    result.m_distFraction = length > 0 ? hit.distance / length : 0;
    last_ = hit.collider;
    return const_cast<btCollisionObject*>(object);
}

}  // namespace platform
