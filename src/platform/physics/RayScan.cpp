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
#if defined(__SSE__)
    __m128 from4[3], inv4[3];
#endif
};

Seg MakeSeg(const btVector3& from, const btVector3& to) {
    Seg s;
    for (int i = 0; i < 3; ++i) {
        const float d = to[i] - from[i];
        s.from[i] = from[i];
        s.inv[i] = std::fabs(d) < 1e-20f ? kFlat : 1.0f / d;
#if defined(__SSE__)
        s.from4[i] = _mm_set1_ps(s.from[i]);
        s.inv4[i] = _mm_set1_ps(s.inv[i]);
#endif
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

// Four boxes, bound by bound and axis by axis; unused lanes lie nowhere.
struct alignas(16) Block {
    float lo[3][4], hi[3][4];
};

// Boxes in blocks of four.
struct Boxes {
    std::vector<Block> blocks;
    size_t count = 0;

    void clear() {
        blocks.clear();
        count = 0;
    }
    void Push(const float* l, const float* h) {
        if (count % 4 == 0) {
            Block& b = blocks.emplace_back();
            for (int k = 0; k < 3; ++k)
                for (int i = 0; i < 4; ++i) b.lo[k][i] = b.hi[k][i] = kNowhere;
        }
        Block& b = blocks.back();
        for (int k = 0; k < 3; ++k) {
            b.lo[k][count % 4] = l[k];
            b.hi[k][count % 4] = h[k];
        }
        ++count;
    }
    // The next box starts a block.
    void Pad() { count = blocks.size() * 4; }
};

// Bit i of the result: the segment crosses box i of the block.
inline unsigned CrossedOfFour(const Block& box, const Seg& s) {
#if defined(__SSE__)
    __m128 enter = _mm_setzero_ps(), leave = _mm_set1_ps(1.0f);
    for (int k = 0; k < 3; ++k) {
        const __m128 a = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(box.lo[k]), s.from4[k]), s.inv4[k]);
        const __m128 b = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(box.hi[k]), s.from4[k]), s.inv4[k]);
        enter = _mm_max_ps(enter, _mm_min_ps(a, b));
        leave = _mm_min_ps(leave, _mm_max_ps(a, b));
    }
    return static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(enter, leave)));
#else
    unsigned bits = 0;
    for (int i = 0; i < 4; ++i) {
        const float lo[3] = {box.lo[0][i], box.lo[1][i], box.lo[2][i]};
        const float hi[3] = {box.hi[0][i], box.hi[1][i], box.hi[2][i]};
        if (Crosses(s, lo, hi)) bits |= 1u << i;
    }
    return bits;
#endif
}

// Static objects per cluster, at most: two blocks of four.
constexpr size_t kCluster = 8;

// The static objects, grouped by place into clusters whose boxes are tested
// first, and the objects that move, read afresh on each ray.
struct Scene {
    const btCollisionWorld* world = nullptr;
    uint64_t version = 0;
    int objects = -1;
    Boxes boxes;  // static objects' boxes, widened by kSlack, cluster after cluster
    std::vector<btCollisionObject*> statics;  // beside `boxes`; null in padding
    Boxes clusters;
    std::vector<uint32_t> clusterBlock;  // first block of four of each cluster in `boxes`
    std::vector<uint32_t> clusterBlocks;
    std::vector<btCollisionObject*> moving;

    struct Item {
        btCollisionObject* object;
        float lo[3], hi[3];
        float Centre(int k) const { return lo[k] + hi[k]; }
    };

    bool Current(const btCollisionWorld* w, uint64_t v) const {
        return w == world && v == version && w->getNumCollisionObjects() == objects;
    }

    void Take(const btCollisionWorld* w, uint64_t v) {
        world = w;
        version = v;
        objects = w->getNumCollisionObjects();
        boxes.clear();
        statics.clear();
        clusters.clear();
        clusterBlock.clear();
        clusterBlocks.clear();
        moving.clear();
        std::vector<Item> items;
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
            Item it{o, {}, {}};
            for (int k = 0; k < 3; ++k) {
                it.lo[k] = p->m_aabbMin[k] - kSlack;
                it.hi[k] = p->m_aabbMax[k] + kSlack;
            }
            items.push_back(it);
        }
        Group(items, 0, items.size());
        clusters.Pad();
    }

    // Halves [begin, end) at the median of the longest spread of centres
    // until a part fits one cluster.
    void Group(std::vector<Item>& items, size_t begin, size_t end) {
        if (end - begin <= kCluster) {
            if (begin < end) AddCluster(items, begin, end);
            return;
        }
        float lo[3], hi[3];
        for (int k = 0; k < 3; ++k) lo[k] = hi[k] = items[begin].Centre(k);
        for (size_t i = begin; i < end; ++i)
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], items[i].Centre(k));
                hi[k] = std::max(hi[k], items[i].Centre(k));
            }
        int axis = 0;
        for (int k = 1; k < 3; ++k)
            if (hi[k] - lo[k] > hi[axis] - lo[axis]) axis = k;
        const size_t mid = begin + std::max(kCluster, (end - begin) / 2 / kCluster * kCluster);
        std::nth_element(items.begin() + static_cast<std::ptrdiff_t>(begin), items.begin() + static_cast<std::ptrdiff_t>(mid),
                         items.begin() + static_cast<std::ptrdiff_t>(end),
                         [axis](const Item& a, const Item& b) { return a.Centre(axis) < b.Centre(axis); });
        Group(items, begin, mid);
        Group(items, mid, end);
    }

    void AddCluster(const std::vector<Item>& items, size_t begin, size_t end) {
        float lo[3], hi[3];
        for (int k = 0; k < 3; ++k) {
            lo[k] = items[begin].lo[k];
            hi[k] = items[begin].hi[k];
        }
        clusterBlock.push_back(static_cast<uint32_t>(boxes.blocks.size()));
        for (size_t i = begin; i < end; ++i) {
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], items[i].lo[k]);
                hi[k] = std::max(hi[k], items[i].hi[k]);
            }
            boxes.Push(items[i].lo, items[i].hi);
            statics.push_back(items[i].object);
        }
        boxes.Pad();
        statics.resize(boxes.count, nullptr);
        clusterBlocks.push_back(static_cast<uint32_t>(boxes.blocks.size()) - clusterBlock.back());
        clusters.Push(lo, hi);
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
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
    for (size_t group = 0; group < sc.clusters.blocks.size(); ++group)
        for (unsigned near = CrossedOfFour(sc.clusters.blocks[group], s); near; near &= near - 1) {
            const size_t c = group * 4 + static_cast<size_t>(__builtin_ctz(near));
            for (size_t block = sc.clusterBlock[c], last = block + sc.clusterBlocks[c]; block < last; ++block)
                for (unsigned bits = CrossedOfFour(sc.boxes.blocks[block], s); bits; bits &= bits - 1)
                    if (!test(sc.statics[block * 4 + static_cast<size_t>(__builtin_ctz(bits))])) return;
        }
}

}  // namespace platform::physics_detail
