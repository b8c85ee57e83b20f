// Engine side: turns Bullet's contact manifolds after a step into trigger
// and collision messages. A pair is two colliders; it enters when a contact
// point reaches distance <= 0, stays while Bullet keeps any point for it and
// exits when none is left. Pairs are ordered by instance id so that the
// messages of a step come in the same order on every run.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

class btCollisionDispatcher;

namespace platform {

class Collider;

class PhysicsContacts {
public:
    // Reads the manifolds of the step just taken and queues the messages.
    void Collect(btCollisionDispatcher* dispatcher);
    // Sends the queued messages (receivers may change the world meanwhile).
    void Dispatch();
    // Drops the pairs of a collider that leaves the world, without exit.
    void Forget(const Collider* c);
    void ForgetPair(const Collider* a, const Collider* b);
    // Drops the pairs that the world's filter no longer lets collide.
    void ForgetFiltered();
    void Clear();

    size_t activePairs() const { return active_.size(); }

private:
    enum class Message : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

    struct Point {
        Vector3 onA, onB;
        Vector3 normalOnB;  // points from B towards A
        float distance;
        float impulse;
    };
    // The points of one manifold that name the same two colliders (a with
    // the lower instance id), at [firstPoint, firstPoint + pointCount) of
    // hitPoints_.
    struct Hit {
        uint64_t key = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        uint32_t firstPoint = 0, pointCount = 0;
        bool touching = false;  // one of them at distance <= 0
    };
    struct Pair {
        uint64_t key;
        Ref<Collider> a, b;
        bool trigger;
    };
    struct Event {
        Message message = Message::TriggerEnter;
        Ref<Collider> a, b;
        size_t firstPoint = 0, pointCount = 0;
        Vector3 velocityA, velocityB;
    };

    static Event MakeEvent(Message m, const Ref<Collider>& a, const Ref<Collider>& b);
    void Deliver(const Event& e, const std::vector<Point>& points);
    void SendTrigger(Message m, const Ref<Collider>& self, const Ref<Collider>& other);
    void SendCollision(Message m, const Ref<Collider>& self, const Ref<Collider>& other, const Event& e,
                       const std::vector<Point>& points, bool selfIsA);

    std::vector<Hit> hits_;
    std::vector<Point> hitPoints_;
    std::vector<Pair> active_;  // sorted by key
    std::vector<Pair> next_;
    std::vector<Event> events_;
    std::vector<Point> points_;
    std::vector<Event> spareEvents_;
    std::vector<Point> sparePoints_;
};

}  // namespace platform
