#include "platform/vehiclekit/VehicleRaycaster.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderPairs.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayScan.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// A wheel rides up faces at most this steep against its ray (about 50
// degrees); a steeper one, such as the side of a kerb, is a wall for the
// body and not ground for the tyre, so the ray passes it by.
constexpr btScalar kClimbableCos = 0.64f;

bool Climbable(const btVector3& normal, const btVector3& rayDir) {
    return normal.length2() > 0 && -normal.normalized().dot(rayDir) >= kClimbableCos;
}

bool OnLayer(const Collider* c, int mask) {
    return c && physics_detail::InLayerMask(c->gameObject()->layer, mask);
}

struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    int mask;
    btVector3 dir;
    std::vector<const btCollisionObject*>& boxes;
    GroundRay(const btVector3& from, const btVector3& to, const btCollisionObject* s, int m,
              std::vector<const btCollisionObject*>& b)
        : ClosestRayResultCallback(from, to),
          self(s),
          mask(m),
          dir((to - from).normalized()),
          boxes(b) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self) return false;
        const PhysicsBody* b = PhysicsBody::Of(o);
        if (!b || !b->detectCollisions || b->isTrigger()) return false;
        if (!b->compound && !OnLayer(b->ColliderAt(0), mask)) return false;
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        if (o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            boxes.push_back(o);  // tested exactly below
            return false;
        }
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        const PhysicsBody* b = PhysicsBody::Of(r.m_collisionObject);
        if (b && b->compound) {
            // A part of another rigid body: its own layer decides.
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            if (!OnLayer(b->ColliderAt(child), mask)) return m_closestHitFraction;
        }
        const btVector3 n =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (!Climbable(n, dir)) return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Entry of the segment from -> to into the box, as a fraction of the
// segment, with the outward normal of the face it enters by. A segment that
// starts inside the box does not hit it (as the engine's ray casts).
bool RayBox(const btCollisionObject* o, const btVector3& from, const btVector3& to,
            btScalar& fraction, btVector3& normal) {
    const auto* box = static_cast<const btBoxShape*>(o->getCollisionShape());
    const btVector3 half = box->getHalfExtentsWithMargin();
    const btTransform inv = o->getWorldTransform().inverse();
    const btVector3 a = inv * from;
    const btVector3 d = inv.getBasis() * (to - from);
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - a[i]) / d[i];
        btScalar t1 = (half[i] - a[i]) / d[i];
        btScalar s = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // starts inside
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    normal = o->getWorldTransform().getBasis() * n;
    fraction = enter;
    return true;
}

}  // namespace

VehicleRaycaster::VehicleRaycaster(Rigidbody* self, int mask) : layerMask(mask), self_(self) {}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    const btCollisionObject* self = self_ ? self_->bulletBody() : nullptr;
    boxes_.clear();
    GroundRay ray(from, to, self, layerMask, boxes_);
    // Runs inside the step (as the vehicle's action): the world must not change here.
    physics_detail::RayTest(*PhysicsWorld::Get(), from, to, ray);
    const btCollisionObject* hit = ray.hasHit() ? ray.m_collisionObject : nullptr;
    btScalar best = hit ? ray.m_closestHitFraction : btScalar(2);
    btVector3 normal = ray.m_hitNormalWorld;
    for (const btCollisionObject* o : boxes_) {
        btScalar f;
        btVector3 n;
        if (RayBox(o, from, to, f, n) && f < best && Climbable(n, ray.dir)) {
            best = f;
            normal = n;
            hit = o;
        }
    }
    if (!hit) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, best);
    result.m_hitNormalInWorld = normal.length2() > 0 ? normal.normalized() : btVector3(0, 1, 0);
    result.m_distFraction = best;
    return const_cast<btCollisionObject*>(hit);
}

}  // namespace platform
