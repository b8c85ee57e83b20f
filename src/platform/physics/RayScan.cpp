#include "platform/physics/RayScan.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform::physics_detail {

namespace {

// A segment passing this close to a broadphase box still tests the object:
// the slab test below rounds differently from Bullet's, and a hit always lies
// well inside the box (Bullet widens it by the contact threshold).
constexpr float kSlack = 1e-3f;
// Stands for the inverse of a zero direction component; finite, so that no
// product below is ever 0 * inf.
constexpr float kFlat = 1e30f;
// Where the padding lanes of the last block of four sit: no segment reaches it.
constexpr float kNowhere = 1e30f;

struct Seg {
    float from[3];
    float inv[3];
};

Seg MakeSeg(const btVector3& from, const btVector3& to) {
    Seg s;
    for (int i = 0; i < 3; ++i) {
        const float d = to[i] - from[i];
        s.from[i] = from[i];
        s.inv[i] = std::fabs(d) < 1e-20f ? kFlat : 1.0f / d;
    }
    return s;
}

// Whether the segment meets the box [lo, hi] between its ends.
bool Crosses(const Seg& s, const float* lo, const float* hi) {
    float enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        const float a = (lo[i] - s.from[i]) * s.inv[i];
        const float b = (hi[i] - s.from[i]) * s.inv[i];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    return enter <= leave;
}

// The boxes of the static objects, widened by kSlack, one array per bound
// and axis, padded to whole blocks of four; and the objects that move.
struct Scene {
    const btCollisionWorld* world = nullptr;
    uint64_t version = 0;
    int objects = -1;
    std::vector<float> lo[3], hi[3];
    std::vector<btCollisionObject*> statics;
    std::vector<btCollisionObject*> moving;

    bool Current(const btCollisionWorld* w, uint64_t v) const {
        return w == world && v == version && w->getNumCollisionObjects() == objects;
    }

    void Take(const btCollisionWorld* w, uint64_t v) {
        world = w;
        version = v;
        objects = w->getNumCollisionObjects();
        statics.clear();
        moving.clear();
        for (auto& a : lo) a.clear();
        for (auto& a : hi) a.clear();
        const btCollisionObjectArray& all = w->getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            btCollisionObject* o = all[i];
            const btBroadphaseProxy* p = o->getBroadphaseHandle();
            if (!p) continue;
            // Only the world moves static objects, and it counts each move.
            const PhysicsBody* b = PhysicsBody::Of(o);
            if (!b || (b->kind != PhysicsBody::Kind::Static && b->kind != PhysicsBody::Kind::TriggerStatic)) {
                moving.push_back(o);
                continue;
            }
            statics.push_back(o);
            for (int k = 0; k < 3; ++k) {
                lo[k].push_back(p->m_aabbMin[k] - kSlack);
                hi[k].push_back(p->m_aabbMax[k] + kSlack);
            }
        }
        while (statics.size() % 4) {
            statics.push_back(nullptr);
            for (int k = 0; k < 3; ++k) {
                lo[k].push_back(kNowhere);
                hi[k].push_back(kNowhere);
            }
        }
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Bit i of the result: the segment crosses box `first + i`.
unsigned CrossedOfFour(const Scene& sc, const Seg& s, size_t first) {
#if defined(__SSE__)
    __m128 enter = _mm_setzero_ps(), leave = _mm_set1_ps(1.0f);
    for (int k = 0; k < 3; ++k) {
        const __m128 f = _mm_set1_ps(s.from[k]), inv = _mm_set1_ps(s.inv[k]);
        const __m128 a = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(&sc.lo[k][first]), f), inv);
        const __m128 b = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(&sc.hi[k][first]), f), inv);
        enter = _mm_max_ps(enter, _mm_min_ps(a, b));
        leave = _mm_min_ps(leave, _mm_max_ps(a, b));
    }
    return static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(enter, leave)));
#else
    unsigned bits = 0;
    for (size_t i = 0; i < 4; ++i) {
        const float lo[3] = {sc.lo[0][first + i], sc.lo[1][first + i], sc.lo[2][first + i]};
        const float hi[3] = {sc.hi[0][first + i], sc.hi[1][first + i], sc.hi[2][first + i]};
        if (Crosses(s, lo, hi)) bits |= 1u << i;
    }
    return bits;
#endif
}

}  // namespace

void RayTest(const PhysicsWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& cb) {
    const btCollisionWorld* w = world.bulletWorld();
    Scene& sc = TheScene();
    if (!sc.Current(w, world.placementVersion())) sc.Take(w, world.placementVersion());

    btTransform rayFrom, rayTo;
    rayFrom.setIdentity();
    rayFrom.setOrigin(from);
    rayTo.setIdentity();
    rayTo.setOrigin(to);
    // As Bullet's ray test: nothing more once a hit at the very start is taken.
    auto test = [&](btCollisionObject* o) {
        if (cb.m_closestHitFraction == btScalar(0)) return false;
        if (cb.needsCollision(o->getBroadphaseHandle()))
            btCollisionWorld::rayTestSingle(rayFrom, rayTo, o, o->getCollisionShape(), o->getWorldTransform(), cb);
        return true;
    };

    const Seg s = MakeSeg(from, to);
    for (btCollisionObject* o : sc.moving) {
        const btBroadphaseProxy* p = o->getBroadphaseHandle();
        const float lo[3] = {p->m_aabbMin[0] - kSlack, p->m_aabbMin[1] - kSlack, p->m_aabbMin[2] - kSlack};
        const float hi[3] = {p->m_aabbMax[0] + kSlack, p->m_aabbMax[1] + kSlack, p->m_aabbMax[2] + kSlack};
        if (Crosses(s, lo, hi) && !test(o)) return;
    }
    for (size_t first = 0; first < sc.statics.size(); first += 4)
        for (unsigned bits = CrossedOfFour(sc, s, first); bits; bits &= bits - 1)
            if (!test(sc.statics[first + static_cast<size_t>(__builtin_ctz(bits))])) return;
}

}  // namespace platform::physics_detail
