// Engine side: the ray test of every 3D query and of the wheels. It hands the
// callback exactly the objects Bullet's own ray test would (those whose
// broadphase leaf the ray crosses, by the broadphase's own test, filtered by
// the callback's needsCollision) without walking the broadphase tree: the
// static objects' leaves sit in a four-way tree of their own, tested four
// boxes at a time, and the few moving ones are read from their proxies on
// each ray. Only the order may differ, which decides nothing but exact ties.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace platform {

class PhysicsWorld;

namespace physics_detail {

// Runs the narrowphase of `cb` on every object of the world whose broadphase
// leaf the segment `from` -> `to` crosses, and stops once a hit at the start
// of the segment is taken. Safe inside a step (the wheels' rays).
void RayTest(const PhysicsWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& cb);

}  // namespace physics_detail
}  // namespace platform
