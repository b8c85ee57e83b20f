/*
 * Turns the contact points Bullet leaves after a step into enter, stay and exit events per
 * collider pair, and later hands them to the behaviours on both sides. Collect groups the points
 * into runs, sorts these by pair key and walks them beside the sorted list of active pairs, so one
 * merge decides which pairs begin, go on or end. Dispatch then empties the queue, and it is the
 * only place where handlers run. Events refer to their points by index into a shared buffer, so
 * the two queues must be swapped and cleared together. The Forget methods edit the active list
 * alone and leave queued events as they are.
 */
#include "platform/physics/PhysicsContacts.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/physics/MessageTargets.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderPairs.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

std::vector<Ref<GameObject>> Receivers(Collider* c, Rigidbody* rb) {
    return physics_detail::Receivers(c->gameObject(), rb ? rb->gameObject() : nullptr);
}

using physics_detail::ForEachBehaviour;
using physics_detail::PairKey;

// Whether a component of the collider's object or of its body's object has a
// handler for `hears`. Most pairs have none for most messages (a stay with
// nobody listening), so those skip the receivers' snapshot altogether.
bool AnyHears(const Collider* c, const Rigidbody* rb, uint32_t hears) {
    for (const auto& comp : c->gameObject()->components())
        if (comp->overrides() & hears) return true;
    // The body's object is skipped when it is the collider's own, whose components were just
    // checked.
    if (rb && rb->gameObject() != c->gameObject())
        for (const auto& comp : rb->gameObject()->components())
            if (comp->overrides() & hears) return true;
    return false;
}

}  // namespace

PhysicsContacts::Event PhysicsContacts::MakeEvent(Message m, const Ref<Collider>& a, const Ref<Collider>& b) {
    Event e;
    e.message = m;
    e.a = a;
    e.b = b;
    return e;
}

// Only queues. Events and points are appended, so a second call before Dispatch adds to the first
// one's messages.
void PhysicsContacts::Collect(btCollisionDispatcher* dispatcher) {
    hits_.clear();
    hitPoints_.clear();
    next_.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        // A manifold can outlive its points; skipping an empty one lets its pair end.
        if (n == 0) continue;
        const PhysicsBody* b0 = PhysicsBody::Of(m->getBody0());
        const PhysicsBody* b1 = PhysicsBody::Of(m->getBody1());
        if (!b0 || !b1) continue;
        // Points of one manifold mostly name the same two colliders: they
        // make one run, and a new run starts where the colliders change.
        Hit* run = nullptr;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            Collider* c0 = b0->ColliderAt(p.m_index0);
            Collider* c1 = b1->ColliderAt(p.m_index1);
            // A child index outside the body's list gives a null collider, and such a point is
            // dropped.
            if (!c0 || !c1 || c0 == c1) continue;
            // Seen from the collider with the lower id. Written straight to
            // its place: a point built and then swapped on the stack has its
            // halves read back before the stores of them have drained.
            const bool swapped = c1->GetInstanceID() <= c0->GetInstanceID();
            if (swapped) std::swap(c0, c1);
            if (!run || run->a != c0 || run->b != c1) {
                // Growing hits_ can move its elements, so the old run pointer is not used again
                // once this one replaces it.
                run = &hits_.emplace_back();
                run->key = PairKey(c0, c1);
                run->a = c0;
                run->b = c1;
                // Kept as an index because hitPoints_ may reallocate while later points are added.
                run->firstPoint = static_cast<uint32_t>(hitPoints_.size());
            }
            Point& pt = hitPoints_.emplace_back();
            // When the colliders were swapped, Bullet's B side is our A side. The normal must turn
            // with them: (0,1,0) becomes (0,-1,0), so that it still points from our B towards our
            // A.
            pt.onA = FromBt(swapped ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
            pt.onB = FromBt(swapped ? p.getPositionWorldOnA() : p.getPositionWorldOnB());
            pt.normalOnB = swapped ? -FromBt(p.m_normalWorldOnB) : FromBt(p.m_normalWorldOnB);
            pt.distance = p.getDistance();
            pt.impulse = p.getAppliedImpulse();
            run->pointCount++;
            run->touching = run->touching || pt.distance <= 0.0f;
        }
    }
    // Stable by key, so that a pair's points keep the order they came in. A
    // step has a handful of runs, for which an insertion sort beats the
    // buffer stable_sort takes from the heap.
    if (hits_.size() <= 32) {
        // The strict comparison keeps equal keys in order. Keys 4, 2, 4', 2' become 2, 4, 4', 2'
        // and then 2, 2', 4, 4'.
        for (size_t i = 1; i < hits_.size(); ++i) {
            if (!(hits_[i].key < hits_[i - 1].key)) continue;
            const Hit moving = hits_[i];
            size_t j = i;
            for (; j > 0 && moving.key < hits_[j - 1].key; --j) hits_[j] = hits_[j - 1];
            hits_[j] = moving;
        }
    } else {
        std::stable_sort(hits_.begin(), hits_.end(), [](const Hit& x, const Hit& y) { return x.key < y.key; });
    }

    // Stands in for the key of a list that has run out, so the other list drains. This needs every
    // real key to be below the maximum.
    constexpr uint64_t kEnd = std::numeric_limits<uint64_t>::max();
    size_t h = 0, a = 0;
    // Velocity from before the step, as the solver has already changed the current one by now; a
    // collider without an owner counts as at rest.
    auto velocityOf = [](const Collider* c) {
        return c->owner_ ? c->owner_->preStepVelocity_ : Vector3::zero();
    };
    // Queues the points of runs [from, to): those touching, or all when none is.
    auto queuePoints = [&](Event& e, size_t from, size_t to, bool touchingOnly) {
        // For a stay with distances -0.01 and 0.02 only the first point is queued; with 0.01 and
        // 0.02 none touches, so both are.
        e.firstPoint = points_.size();
        for (size_t k = from; k < to; ++k)
            for (uint32_t q = hits_[k].firstPoint; q < hits_[k].firstPoint + hits_[k].pointCount; ++q)
                if (hitPoints_[q].distance <= 0.0f) points_.push_back(hitPoints_[q]);
        if (points_.size() == e.firstPoint && !touchingOnly)
            for (size_t k = from; k < to; ++k)
                for (uint32_t q = hits_[k].firstPoint; q < hits_[k].firstPoint + hits_[k].pointCount; ++q)
                    points_.push_back(hitPoints_[q]);
        e.pointCount = points_.size() - e.firstPoint;
    };
    // Merge of two lists sorted by key. With runs for 3 and 7 and active pairs 3 and 5, pair 3
    // stays, 5 exits and 7 enters if it touches.
    while (h < hits_.size() || a < active_.size()) {
        const uint64_t hk = h < hits_.size() ? hits_[h].key : kEnd;
        const uint64_t ak = a < active_.size() ? active_[a].key : kEnd;
        // Several manifolds or runs can name the same pair; all those with this key are handled as
        // one group.
        size_t end = h;
        while (end < hits_.size() && hits_[end].key == hk) ++end;
        if (hk < ak) {
            const Hit& first = hits_[h];
            bool touching = false;
            for (size_t k = h; k < end; ++k) touching = touching || hits_[k].touching;
            // A pair that is only near is not put in next_ either, so the next Collect tests it
            // afresh as a new one.
            if (touching) {
                // Decided once on entering and stored in the pair, so that stay and exit are of
                // the same sort as the enter even if a collider's flag changes in between.
                const bool trigger = first.a->placedTrigger_ || first.b->placedTrigger_;
                next_.push_back({hk, Ref<Collider>(first.a), Ref<Collider>(first.b), trigger});
                Event e = MakeEvent(trigger ? Message::TriggerEnter : Message::CollisionEnter, Ref<Collider>(first.a),
                                    Ref<Collider>(first.b));
                if (!trigger) {
                    queuePoints(e, h, end, true);
                    e.velocityA = velocityOf(first.a);
                    e.velocityB = velocityOf(first.b);
                }
                events_.push_back(std::move(e));
            }
            h = end;
        } else if (ak < hk) {
            // The pair ends here: its references go to the exit message.
            Pair& p = active_[a++];
            // If either reference has become empty, the pair is dropped without an exit message.
            if (p.a && p.b) {
                Event& e = events_.emplace_back();
                e.message = p.trigger ? Message::TriggerExit : Message::CollisionExit;
                e.a = std::move(p.a);
                e.b = std::move(p.b);
            }
        } else {
            Pair& p = active_[a++];
            // The event is given p's references here, before p is moved into next_ below; p must
            // not be read after that move.
            Event& e = events_.emplace_back(MakeEvent(p.trigger ? Message::TriggerStay : Message::CollisionStay, p.a, p.b));
            if (!p.trigger) {
                queuePoints(e, h, end, false);
                e.velocityA = velocityOf(hits_[h].a);
                e.velocityB = velocityOf(hits_[h].b);
            }
            next_.push_back(std::move(p));
            h = end;
        }
    }
    // next_ was filled in ascending key order, so active_ remains sorted, as the next merge
    // requires.
    active_.swap(next_);
}

// Handlers may cause new events to be queued or call Clear; the loop runs over local vectors, so
// neither disturbs it.
void PhysicsContacts::Dispatch() {
    // The queue trades places with a spare one, so that the storage of both
    // stays from step to step.
    std::vector<Event> events;
    std::vector<Point> points;
    events.swap(spareEvents_);
    points.swap(sparePoints_);
    events.swap(events_);
    points.swap(points_);
    for (const Event& e : events) Deliver(e, points);
    events.clear();
    points.clear();
    // The emptied buffer goes back as the spare only if it is the larger, since a nested Dispatch
    // may have left one there already.
    if (spareEvents_.capacity() < events.capacity()) spareEvents_.swap(events);
    if (sparePoints_.capacity() < points.capacity()) sparePoints_.swap(points);
}

void PhysicsContacts::Deliver(const Event& e, const std::vector<Point>& points) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // An earlier handler in this same round may have destroyed a collider; its remaining events
    // are skipped.
    if (!a || !b) return;
    switch (e.message) {
        case Message::TriggerEnter:
        case Message::TriggerStay:
        case Message::TriggerExit:
            SendTrigger(e.message, e.a, e.b);
            SendTrigger(e.message, e.b, e.a);
            break;
        default:
            SendCollision(e.message, e.a, e.b, e, points, true);
            SendCollision(e.message, e.b, e.a, e, points, false);
            break;
    }
}

void PhysicsContacts::SendTrigger(Message m, const Ref<Collider>& self, const Ref<Collider>& other) {
    // Checked again for each side, because the handlers of the first side may have destroyed
    // either collider.
    if (!self || !other) return;
    const uint32_t hears = m == Message::TriggerEnter  ? kHearsTriggerEnter
                           : m == Message::TriggerStay ? kHearsTriggerStay
                                                       : kHearsTriggerExit;
    Rigidbody* rb = self->attachedRigidbody();
    if (!AnyHears(self.get(), rb, hears)) return;
    const std::vector<Ref<GameObject>> targets = Receivers(self.get(), rb);
    ForEachBehaviour(targets, hears, [&](Behaviour* b) {
        Collider* o = other.get();
        // Checked before each behaviour, so that none is handed a collider that a previous handler
        // destroyed.
        if (!o) return false;
        if (m == Message::TriggerEnter)
            b->OnTriggerEnter(o);
        else if (m == Message::TriggerStay)
            b->OnTriggerStay(o);
        else
            b->OnTriggerExit(o);
        return true;
    });
}

// Builds one Collision as seen from self and passes it to all of self's receivers. An exit event
// has no points, so its contact list is empty.
void PhysicsContacts::SendCollision(Message m, const Ref<Collider>& self, const Ref<Collider>& other, const Event& e,
                                    const std::vector<Point>& points, bool selfIsA) {
    if (!self || !other) return;
    const uint32_t hears = m == Message::CollisionEnter  ? kHearsCollisionEnter
                           : m == Message::CollisionStay ? kHearsCollisionStay
                                                         : kHearsCollisionExit;
    Rigidbody* rb = self->attachedRigidbody();
    if (!AnyHears(self.get(), rb, hears)) return;
    Collision c;
    c.collider = other.get();
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other->gameObject();
    c.transform = c.gameObject->transform();
    // The stored normal points from B to A. With A resting on B, A gets (0,1,0) and B gets
    // (0,-1,0): each side sees it pointing towards itself.
    const float side = selfIsA ? 1.0f : -1.0f;
    c.contacts.reserve(e.pointCount);
    for (size_t i = e.firstPoint; i < e.firstPoint + e.pointCount; ++i) {
        const Point& p = points[i];
        ContactPoint cp;
        // Halfway between the two surfaces: heights -0.02 and 0 give -0.01.
        cp.point = (p.onA + p.onB) * 0.5f;
        cp.normal = p.normalOnB * side;
        cp.separation = p.distance;
        cp.thisCollider = self.get();
        cp.otherCollider = other.get();
        // Two points with impulses 3 and 2 and an upward normal add (0,5,0) for A and (0,-5,0) for
        // B.
        c.impulse += cp.normal * p.impulse;
        c.contacts.push_back(cp);
    }
    // The other's velocity minus self's. If A falls at (0,-4,0) onto a resting B, A is told
    // (0,4,0) and B (0,-4,0).
    c.relativeVelocity = selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    const std::vector<Ref<GameObject>> targets = Receivers(self.get(), rb);
    ForEachBehaviour(targets, hears, [&](Behaviour* b) {
        if (!other) return false;
        if (m == Message::CollisionEnter)
            b->OnCollisionEnter(c);
        else if (m == Message::CollisionStay)
            b->OnCollisionStay(c);
        else
            b->OnCollisionExit(c);
        return true;
    });
}

// Also sweeps out pairs with an empty reference. remove_if keeps the order of the rest, so active_
// stays sorted.
void PhysicsContacts::Forget(const Collider* c) {
    auto gone = [c](const Pair& p) { return p.a.get() == c || p.b.get() == c || !p.a || !p.b; };
    active_.erase(std::remove_if(active_.begin(), active_.end(), gone), active_.end());
}

// If the two still touch at the next Collect, they enter anew.
void PhysicsContacts::ForgetPair(const Collider* a, const Collider* b) {
    const uint64_t key = PairKey(a, b);
    active_.erase(std::remove_if(active_.begin(), active_.end(), [key](const Pair& p) { return p.key == key; }),
                  active_.end());
}

void PhysicsContacts::ForgetFiltered() {
    const PhysicsWorld* w = PhysicsWorld::Get();
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [w](const Pair& p) { return !p.a || !p.b || !w->ShouldCollide(p.a, p.b); }),
                  active_.end());
}

// Unlike the Forget methods this also discards events not yet delivered, along with their points.
void PhysicsContacts::Clear() {
    active_.clear();
    next_.clear();
    hits_.clear();
    hitPoints_.clear();
    events_.clear();
    points_.clear();
}

}  // namespace platform
