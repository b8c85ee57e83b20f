// Scene queries against the Bullet world, and the static settings.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderPairs.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayScan.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// Bullet wants a finite segment.
constexpr float kLongestQuery = 1.0e5f;

bool LayerIn(const Collider* c, int mask) { return physics_detail::InLayerMask(c->gameObject()->layer, mask); }

// Whether an object can report a hit at all (cheap, before any shape test).
bool Accepts(const btCollisionObject* o, const PhysicsWorld::RayQuery& q) {
    if (o == q.exclude) return false;
    const PhysicsBody* b = PhysicsBody::Of(o);
    // Objects without our tag have no PhysicsBody and are never reported.
    if (!b || !b->detectCollisions) return false;
    // The null check on excludeBody matters: colliders without a rigidbody hold null too, and
    // would all be left out of a query that excludes nobody.
    if (q.excludeBody && b->rigidbody == q.excludeBody) return false;
    if (b->isTrigger() && !q.hitTriggers) return false;
    // A single collider settles the layer question here. The children of a compound may lie on
    // different layers, so they are judged one by one in Taken.
    if (!b->compound) {
        const Collider* c = b->ColliderAt(0);
        return c && LayerIn(c, q.layerMask);
    }
    return true;
}

// The collider behind a hit on object `o`, child `child`, if the query takes it.
Collider* Taken(const btCollisionObject* o, int child, const PhysicsWorld::RayQuery& q) {
    const PhysicsBody* b = PhysicsBody::Of(o);
    if (!b) return nullptr;
    Collider* c = b->ColliderAt(child);
    // Relies on Accepts having run first through needsCollision: the layer of a lone collider was
    // tested there and is not looked at again.
    if (!c || (b->compound && !LayerIn(c, q.layerMask))) return nullptr;
    return c;
}

// For a compound the child index is read from m_triangleIndex. Without shape info the result is
// -1, which ColliderAt refuses for a compound and ignores for a lone collider.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

void Fill(RaycastHit& hit, Collider* c, const btVector3& point, const btVector3& normal, float distance) {
    hit.point = FromBt(point);
    // A zero normal is passed on as it is, since normalising it would divide by zero.
    hit.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
    hit.distance = distance;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    // A hit on a body's collider reports the body's transform, not that of the child object
    // holding the collider.
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
}

// Keeps the nearest accepted hit. The query is held by reference, so it must outlive the callback;
// the same goes for the other callbacks below.
struct ClosestRay : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::RayQuery& q;
    Collider* collider = nullptr;
    btVector3 normal;
    explicit ClosestRay(const PhysicsWorld::RayQuery& query) : q(query) {}
    // Replaces Bullet's own group and mask test, so the filter groups of PhysicsBody have no say
    // in queries.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), q);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // With equal fractions the hit that was reported first wins.
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        Collider* c = Taken(r.m_collisionObject, ChildOf(r.m_localShapeInfo), q);
        // The fraction is left unchanged, so a child on an unwanted layer does not hide what lies
        // behind it.
        if (!c) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        // A normal is a direction, so only the object's rotation is applied, not its position.
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Gathers hits instead of narrowing the search. m_closestHitFraction is never lowered, so a near
// hit does not cut off the farther ones.
struct AllRays : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::RayQuery& q;
    struct Found {
        Collider* c;
        float fraction;
        btVector3 normal;
    };
    std::vector<Found> found;
    explicit AllRays(const PhysicsWorld::RayQuery& query) : q(query) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), q);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = Taken(r.m_collisionObject, ChildOf(r.m_localShapeInfo), q);
        if (!c) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Every accepted result is kept in the order it arrives, and a collider reported twice is
        // listed twice; RaycastAll does the sorting.
        found.push_back({c, r.m_hitFraction, n});
        return m_closestHitFraction;
    }
};

struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::RayQuery& q;
    Collider* collider = nullptr;
    btVector3 point, normal;
    explicit ClosestSweep(const PhysicsWorld::RayQuery& query) : q(query) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), q);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A shape already overlapped at the start is not a hit.
        if (r.m_hitFraction <= 0 || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        Collider* c = Taken(r.m_hitCollisionObject, ChildOf(r.m_localShapeInfo), q);
        if (!c) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        // Despite its name, Bullet's convex sweep gives this point in world space, so no transform
        // is applied.
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::RayQuery& q;
    const btCollisionObject* probe;
    std::vector<Collider*> found;
    Overlaps(const PhysicsWorld::RayQuery& query, const btCollisionObject* p) : q(query), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), q);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet may also report points of shapes that are close but still apart. Exact touching,
        // at distance 0, counts as an overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe can come on either side of the pair. The child index has to be taken from the
        // side of the other object, or the wrong collider would be looked up.
        const bool firstIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObject* o = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
        // Called per contact point, so one collider may be added several times; OverlapSphere
        // removes the repeats.
        if (Collider* c = Taken(o, firstIsProbe ? i1 : i0, q)) found.push_back(c);
        return 0;
    }
};

PhysicsWorld::RayQuery MakeQuery(int layerMask, QueryTriggerInteraction qti) {
    PhysicsWorld::RayQuery q;
    q.layerMask = layerMask;
    // Collide and Ignore override the global setting; only UseGlobal reads it, at the time of the
    // query.
    q.hitTriggers = qti == QueryTriggerInteraction::Collide ||
                    (qti == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    return q;
}

// Normalised direction and clamped length; false for a zero direction.
bool Segment(Vector3 origin, Vector3 direction, float maxDistance, btVector3& from, btVector3& to, float& length) {
    const float m = direction.magnitude();
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones. The outputs are not set in that case.
    if (m < 1e-12f || !(maxDistance > 0)) return false;
    // An infinite distance becomes kLongestQuery here. Callers must work with this length and not
    // with maxDistance, because hit fractions refer to the shortened segment.
    length = std::min(maxDistance, kLongestQuery);
    from = ToBt(origin);
    // Direction (0,0,2) with distance 5 gives an end 5 units along z, not 10.
    to = from + ToBt(direction / m) * length;
    return true;
}

}  // namespace

// On a miss neither hit nor hitObject is written.
bool PhysicsWorld::RayClosest(const btVector3& from, const btVector3& to, const RayQuery& q, RaycastHit& hit,
                              const btCollisionObject** hitObject) const {
    ClosestRay cb(q);
    physics_detail::RayTest(*this, from, to, cb);
    if (!cb.collider) return false;
    // The fraction runs from 0 at the start to 1 at the end: on a segment of length 10, 0.25 is a
    // point 2.5 units along.
    const btVector3 point = from.lerp(to, cb.m_closestHitFraction);
    Fill(hit, cb.collider, point, cb.normal, (to - from).length() * cb.m_closestHitFraction);
    if (hitObject) *hitObject = cb.m_collisionObject;
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction qti) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, qti);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction qti) {
    btVector3 from, to;
    float length;
    // A segment that cannot be tested returns before the world is touched.
    if (!Segment(origin, direction, maxDistance, from, to, length)) return false;
    PhysicsWorld* w = PhysicsWorld::Get();
    w->Flush();
    return w->RayClosest(from, to, MakeQuery(layerMask, qti), hit);
}

bool Physics::RaycastIgnoring(const Rigidbody* ignore, Vector3 origin, Vector3 direction, RaycastHit& hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction qti) {
    btVector3 from, to;
    float length;
    if (!Segment(origin, direction, maxDistance, from, to, length)) return false;
    PhysicsWorld* w = PhysicsWorld::Get();
    w->Flush();
    PhysicsWorld::RayQuery q = MakeQuery(layerMask, qti);
    // Leaves out every object that belongs to this body, its triggers included. A null body
    // excludes nothing.
    q.excludeBody = ignore;
    return w->RayClosest(from, to, q, hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction qti) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, qti);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction qti) {
    std::vector<RaycastHit> out;
    btVector3 from, to;
    float length;
    if (!Segment(origin, direction, maxDistance, from, to, length)) return out;
    PhysicsWorld* w = PhysicsWorld::Get();
    w->Flush();
    const PhysicsWorld::RayQuery q = MakeQuery(layerMask, qti);
    AllRays cb(q);
    physics_detail::RayTest(*w, from, to, cb);
    // Nearest first. Ties go by instance id, so that the order does not depend on how Bullet
    // walked its tree.
    std::sort(cb.found.begin(), cb.found.end(), [](const AllRays::Found& a, const AllRays::Found& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.c->GetInstanceID() < b.c->GetInstanceID();
    });
    for (const AllRays::Found& f : cb.found) {
        RaycastHit hit;
        Fill(hit, f.c, from.lerp(to, f.fraction), f.normal, length * f.fraction);
        out.push_back(hit);
    }
    return out;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction qti) {
    btVector3 from, to;
    float length;
    // The radius is tested first; a sphere without extent is a miss here, whereas OverlapSphere
    // enlarges it.
    if (radius <= 0 || !Segment(origin, direction, maxDistance, from, to, length)) return false;
    PhysicsWorld* w = PhysicsWorld::Get();
    w->Flush();
    const PhysicsWorld::RayQuery q = MakeQuery(layerMask, qti);
    ClosestSweep cb(q);
    btSphereShape sphere(radius);
    // Both ends have the same rotation, so the sweep is a pure translation of the centre.
    btTransform a = btTransform::getIdentity(), b = btTransform::getIdentity();
    a.setOrigin(from);
    b.setOrigin(to);
    w->bulletWorld()->convexSweepTest(&sphere, a, b, cb);
    if (!cb.collider) return false;
    // The distance is how far the centre travelled, while the point lies on the surface that was
    // hit. For radius 0.5 and a wall 3 units ahead, the distance is about 2.5.
    Fill(hit, cb.collider, cb.point, cb.normal, length * cb.m_closestHitFraction);
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction qti) {
    PhysicsWorld* w = PhysicsWorld::Get();
    w->Flush();
    // A zero or negative radius is raised to a tiny sphere, so the call acts as a point test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe lives only for this call and is never added to the world; contactTest just reads
    // its shape and transform.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    const PhysicsWorld::RayQuery q = MakeQuery(layerMask, qti);
    Overlaps cb(q, &probe);
    w->bulletWorld()->contactTest(&probe, cb);
    // unique removes only neighbours that are equal, so sorting must come first: ids 7, 3, 7
    // become 3, 7, 7 and then 3, 7. It also gives callers a repeatable order.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    return cb.found;
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction qti) {
    // Builds the whole overlap list before testing it, so it costs as much as OverlapSphere and
    // follows the same radius rule.
    return !OverlapSphere(position, radius, layerMask, qti).empty();
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) { PhysicsWorld::Get()->IgnoreCollision(a, b, ignore); }
bool Physics::GetIgnoreCollision(Collider* a, Collider* b) { return PhysicsWorld::Get()->GetIgnoreCollision(a, b); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get()->IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Get()->GetIgnoreLayerCollision(a, b); }
void Physics::SyncTransforms() { PhysicsWorld::Get()->SyncTransforms(); }

void Physics::ResetSettings() {
    gravity = Vector3(0.0f, -9.81f, 0.0f);
    queriesHitTriggers = true;
    // The collision filters are kept by the world and not among the static settings, so they need
    // a reset of their own.
    PhysicsWorld::Get()->ResetFilters();
}

}  // namespace platform
