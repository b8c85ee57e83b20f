// Engine side: the ray test of every 3D query and of the wheels. It hands the
// callback the same objects Bullet's own ray test would narrow down to (those
// whose broadphase box the segment crosses, filtered by the callback's
// needsCollision) without walking the broadphase tree: the static boxes sit
// in flat arrays scanned four at a time, the few moving ones are read from
// their proxies on each ray.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace platform {

class PhysicsWorld;

namespace physics_detail {

// Runs the narrowphase of `cb` on every object of the world whose broadphase
// box the segment `from` -> `to` crosses, and stops once a hit at the start
// of the segment is taken. Safe inside a step (the wheels' rays).
void RayTest(const PhysicsWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& cb);

}  // namespace physics_detail
}  // namespace platform
