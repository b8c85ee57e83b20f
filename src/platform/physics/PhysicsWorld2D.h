// The small 2D world behind Rigidbody2D and the 2D colliders: bodies move by
// their velocity each fixed step, dynamic ones are pushed out of what they
// hit, and overlaps are diffed once per step into trigger and collision
// messages (pairs in instance id order). Enough for screens that use 2D for
// triggers, overlaps and hit tests; no joints, no friction.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics2DTypes.h"
#include "platform/physics/Shape2D.h"

namespace platform {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld2D {
public:
    static PhysicsWorld2D* Get();

    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);

    void Step(float dt);

    struct Query {
        int layerMask = ~0;
        bool hitTriggers = true;
        bool startInColliders = true;
    };
    // Lowest Z first, then by instance id.
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, const Query& q) const;
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, const Query& q) const;
    // Nearest first.
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, const Query& q) const;

    bool ShouldCollide(const Collider2D* a, const Collider2D* b) const;
    void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore);
    bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Layer matrix all on, no ignored pairs, no pairs in contact.
    void Reset();

    size_t colliderCount() const { return colliders_.size(); }
    size_t activePairs() const { return active_.size(); }

private:
    PhysicsWorld2D();

    struct Entry {
        Collider2D* collider;
        Rigidbody2D* body;  // null when static
        Shape2D shape;
        Vector2 min, max;
    };
    struct Hit {
        uint64_t key;
        Collider2D* a;
        Collider2D* b;
        bool trigger;
        Manifold2D m;  // normal from a to b
        Vector2 velocityA, velocityB;
    };
    struct Pair {
        uint64_t key;
        Ref<Collider2D> a, b;
        bool trigger;
    };
    enum class Message : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    struct Event {
        Message message;
        Ref<Collider2D> a, b;
        Manifold2D m;
        Vector2 velocityA, velocityB;
    };

    void Integrate(float dt);
    Rigidbody2D* BodyOf(const Collider2D* c) const;
    bool Accepts(const Collider2D* c, const Query& q) const;
    void FindHits(std::vector<Hit>& hits);
    void Resolve(const Hit& h);
    void Deliver(const Event& e);

    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Entry> entries_;
    std::vector<Pair> active_;  // sorted by key
    std::unordered_set<uint64_t> ignored_;
    uint32_t layerCollides_[32];
};

}  // namespace platform
