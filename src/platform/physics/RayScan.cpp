#include "platform/physics/RayScan.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform::physics_detail {

namespace {

// The tree below only narrows the objects down; each one left is then put
// to the broadphase's own test of its tree leaf, so that it takes exactly the
// objects Bullet's walk would (its leaves may end well outside an object's
// box, and the narrowphase reports hits up to about a centimetre outside a
// shape). The tree's boxes are the leaves widened by this much, so that its
// own rounding never drops one.
constexpr float kSlack = 1e-3f;
// Where the padding lanes of a node sit: no ray reaches it.
constexpr float kNowhere = 1e30f;

// The ray as Bullet's ray test sets it up for its broadphase walk: from,
// the inverse of its unit direction (a huge finite value for a zero
// component) and its length.
struct Ray {
    btVector3 from;
    btVector3 inverse;
    unsigned signs[3];
    btScalar lambdaMax;
#if defined(__SSE__)
    __m128 from4[3], inverse4[3], lambdaMax4;
#endif
};

Ray MakeRay(const btVector3& from, const btVector3& to) {
    Ray r;
    r.from = from;
    btVector3 dir = to - from;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
        r.inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        r.signs[i] = r.inverse[i] < btScalar(0);
    }
    r.lambdaMax = dir.dot(to - from);
#if defined(__SSE__)
    for (int i = 0; i < 3; ++i) {
        r.from4[i] = _mm_set1_ps(r.from[i]);
        r.inverse4[i] = _mm_set1_ps(r.inverse[i]);
    }
    r.lambdaMax4 = _mm_set1_ps(r.lambdaMax);
#endif
    return r;
}

// Whether the walk would reach the object: its leaf's volume against the ray
// (for the few moving objects, cheaper than gathering them four at a time).
const btDbvtAabbMm& LeafOf(const btCollisionObject* o) {
    return static_cast<const btDbvtProxy*>(o->getBroadphaseHandle())->leaf->volume;
}

SIMD_FORCE_INLINE bool LeafCrossed(const btCollisionObject* o, const Ray& r) {
    const btDbvtAabbMm& v = LeafOf(o);
    const btVector3 bounds[2] = {v.Mins(), v.Maxs()};
    btScalar tmin = 1;
    return btRayAabb2(r.from, r.inverse, r.signs, bounds, tmin, 0, r.lambdaMax);
}

#if !defined(__SSE__)
// Whether the ray meets the box [lo, hi] between its ends.
bool Crosses(const Ray& r, const float* lo, const float* hi) {
    float enter = 0, leave = r.lambdaMax;
    for (int i = 0; i < 3; ++i) {
        const float a = (lo[i] - r.from[i]) * r.inverse[i];
        const float b = (hi[i] - r.from[i]) * r.inverse[i];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    return enter <= leave;
}
#endif

// Four boxes, bound by bound and axis by axis; unused lanes lie nowhere.
struct alignas(16) Block {
    float lo[3][4], hi[3][4];
};

// Bit i of the result: the ray crosses box i of the block.
inline unsigned CrossedOfFour(const Block& box, const Ray& r) {
#if defined(__SSE__)
    __m128 enter = _mm_setzero_ps(), leave = r.lambdaMax4;
    for (int k = 0; k < 3; ++k) {
        const __m128 a = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(box.lo[k]), r.from4[k]), r.inverse4[k]);
        const __m128 b = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(box.hi[k]), r.from4[k]), r.inverse4[k]);
        enter = _mm_max_ps(enter, _mm_min_ps(a, b));
        leave = _mm_min_ps(leave, _mm_max_ps(a, b));
    }
    return static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(enter, leave)));
#else
    unsigned bits = 0;
    for (int i = 0; i < 4; ++i) {
        const float lo[3] = {box.lo[0][i], box.lo[1][i], box.lo[2][i]};
        const float hi[3] = {box.hi[0][i], box.hi[1][i], box.hi[2][i]};
        if (Crosses(r, lo, hi)) bits |= 1u << i;
    }
    return bits;
#endif
}

// A node of the static objects' tree: the boxes of up to four children,
// each another node (>= 0) or an object (~index into the statics).
struct Node {
    Block box;
    int32_t child[4];
};

// The static objects in a tree of four-way nodes, built when the world's
// objects change and refitted when only static ones moved, and the objects
// that move by themselves, read afresh on each ray.
struct Scene {
    const btCollisionWorld* world = nullptr;
    uint64_t version = 0;
    int objects = -1;
    std::vector<Node> nodes;  // the root first, when there is a static object
    std::vector<btCollisionObject*> statics;
    std::vector<btCollisionObject*> moving;

    struct Item {
        int32_t object;
        float lo[3], hi[3];
        float Centre(int k) const { return lo[k] + hi[k]; }
    };

    bool Current(const btCollisionWorld* w, uint64_t v) const {
        return w == world && v == version && w->getNumCollisionObjects() == objects;
    }

    static bool IsStatic(const btCollisionObject* o) {
        const PhysicsBody* b = PhysicsBody::Of(o);
        return b && (b->kind == PhysicsBody::Kind::Static || b->kind == PhysicsBody::Kind::TriggerStatic);
    }

    // Whether the world still holds the same objects in the same order.
    bool SameObjects(const btCollisionWorld* w) const {
        if (w != world || w->getNumCollisionObjects() != objects) return false;
        const btCollisionObjectArray& all = w->getCollisionObjectArray();
        size_t s = 0, m = 0;
        for (int i = 0; i < all.size(); ++i) {
            btCollisionObject* o = all[i];
            if (!o->getBroadphaseHandle()) continue;
            if (IsStatic(o) ? s >= statics.size() || statics[s++] != o : m >= moving.size() || moving[m++] != o)
                return false;
        }
        return s == statics.size() && m == moving.size();
    }

    // Static objects moved: every node's boxes taken again, children first
    // (a node comes before its children).
    void Refit(uint64_t v) {
        version = v;
        for (size_t n = nodes.size(); n-- > 0;) {
            Node& node = nodes[n];
            for (int i = 0; i < 4; ++i) {
                const int32_t c = node.child[i];
                if (c == 0) continue;
                float lo[3], hi[3];
                if (c < 0) {
                    const btDbvtAabbMm& leaf = LeafOf(statics[static_cast<size_t>(~c)]);
                    for (int k = 0; k < 3; ++k) {
                        lo[k] = leaf.Mins()[k] - kSlack;
                        hi[k] = leaf.Maxs()[k] + kSlack;
                    }
                } else {
                    const Node& below = nodes[static_cast<size_t>(c)];
                    for (int k = 0; k < 3; ++k) {
                        lo[k] = below.box.lo[k][0];
                        hi[k] = below.box.hi[k][0];
                        for (int j = 1; j < 4; ++j)
                            if (below.child[j] != 0) {
                                lo[k] = std::min(lo[k], below.box.lo[k][j]);
                                hi[k] = std::max(hi[k], below.box.hi[k][j]);
                            }
                    }
                }
                for (int k = 0; k < 3; ++k) {
                    node.box.lo[k][i] = lo[k];
                    node.box.hi[k][i] = hi[k];
                }
            }
        }
    }

    void Take(const btCollisionWorld* w, uint64_t v) {
        world = w;
        version = v;
        objects = w->getNumCollisionObjects();
        nodes.clear();
        statics.clear();
        moving.clear();
        std::vector<Item> items;
        const btCollisionObjectArray& all = w->getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            btCollisionObject* o = all[i];
            if (!o->getBroadphaseHandle()) continue;
            // Only the world moves static objects, and it counts each move.
            if (!IsStatic(o)) {
                moving.push_back(o);
                continue;
            }
            // A leaf only changes when its object moves, or shrinks to the
            // object's box when the broadphase takes it into its fixed set.
            const btDbvtAabbMm& leaf = LeafOf(o);
            Item it{static_cast<int32_t>(statics.size()), {}, {}};
            for (int k = 0; k < 3; ++k) {
                it.lo[k] = leaf.Mins()[k] - kSlack;
                it.hi[k] = leaf.Maxs()[k] + kSlack;
            }
            statics.push_back(o);
            items.push_back(it);
        }
        if (!items.empty()) Build(items, 0, items.size());
    }

    // Splits [begin, end) at the median of the longest spread of centres.
    static size_t Split(std::vector<Item>& items, size_t begin, size_t end) {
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
        const size_t mid = begin + (end - begin) / 2;
        const auto at = [&items](size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
        std::nth_element(at(begin), at(mid), at(end),
                         [axis](const Item& a, const Item& b) { return a.Centre(axis) < b.Centre(axis); });
        return mid;
    }

    // The node over [begin, end): its index.
    int32_t Build(std::vector<Item>& items, size_t begin, size_t end) {
        const int32_t index = static_cast<int32_t>(nodes.size());
        nodes.emplace_back();
        size_t cut[5] = {begin, begin + 1, begin + 2, begin + 3, end};
        if (end - begin > 4) {
            cut[2] = Split(items, begin, end);
            cut[1] = Split(items, begin, cut[2]);
            cut[3] = Split(items, cut[2], end);
        }
        Node node;
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 4; ++i) node.box.lo[k][i] = node.box.hi[k][i] = kNowhere;
        for (int i = 0; i < 4; ++i) {
            node.child[i] = 0;
            if (cut[i] >= end) continue;
            const size_t last = std::min(cut[i + 1], end);
            for (int k = 0; k < 3; ++k) {
                node.box.lo[k][i] = items[cut[i]].lo[k];
                node.box.hi[k][i] = items[cut[i]].hi[k];
                for (size_t j = cut[i]; j < last; ++j) {
                    node.box.lo[k][i] = std::min(node.box.lo[k][i], items[j].lo[k]);
                    node.box.hi[k][i] = std::max(node.box.hi[k][i], items[j].hi[k]);
                }
            }
            node.child[i] = last - cut[i] == 1 ? ~items[cut[i]].object : Build(items, cut[i], last);
        }
        nodes[static_cast<size_t>(index)] = node;
        return index;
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
    if (!sc.Current(w, world.placementVersion())) {
        if (sc.SameObjects(w))
            sc.Refit(world.placementVersion());
        else
            sc.Take(w, world.placementVersion());
    }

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

    const Ray ray = MakeRay(from, to);
    // The moving objects are few and often the querying car itself, which its
    // own filter rejects: asked first, it needs no leaf test.
    for (btCollisionObject* o : sc.moving) {
        if (cb.m_closestHitFraction == btScalar(0)) return;
        if (cb.needsCollision(o->getBroadphaseHandle()) && LeafCrossed(o, ray))
            btCollisionWorld::rayTestSingle(rayFrom, rayTo, o, o->getCollisionShape(), o->getWorldTransform(), cb);
    }
    if (sc.nodes.empty()) return;
    // Four children a node and a tree of median splits: a few levels deep.
    int32_t stack[256];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const Node& node = sc.nodes[static_cast<size_t>(stack[--depth])];
        for (unsigned bits = CrossedOfFour(node.box, ray); bits; bits &= bits - 1) {
            const int32_t c = node.child[__builtin_ctz(bits)];
            if (c >= 0)
                stack[depth++] = c;
            else if (btCollisionObject* o = sc.statics[static_cast<size_t>(~c)]; LeafCrossed(o, ray) && !test(o))
                return;
        }
    }
}

}  // namespace platform::physics_detail
