/*
 * Runs a small 2D physics world with its own integration, overlap search and contact response.
 * Each Step moves the bodies, collects overlapping pairs, pushes the solid ones apart and merges
 * the sorted pairs with those of the step before to tell enter, stay and exit. Messages go out
 * only after the new pair list is stored, and references are tested again on the way because
 * handlers may change the world. The queries read the current shapes of the registered colliders
 * directly and sort what they find, so they need no step beforehand.
 */
#include "platform/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/physics/MessageTargets.h"
#include "platform/physics/ColliderPairs.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

namespace {

// Resting contacts keep this much overlap so that they stay in contact.
constexpr float kSlop = 0.005f;
constexpr float kCorrection = 0.8f;

// Zero stands for immovable and covers a missing body as well as static and kinematic ones. A
// dynamic body with no positive mass acts as if it had 0.0001, which avoids a division by zero.
float InverseMass(const Rigidbody2D* rb) {
    if (!rb || rb->bodyType != RigidbodyType2D::Dynamic) return 0.0f;
    return rb->mass > 0 ? 1.0f / rb->mass : 1e4f;
}

// Used on velocities and on the pushes of Resolve alike, so a contact cannot shift a body along a
// frozen axis.
Vector2 Frozen(const Rigidbody2D* rb, Vector2 v) {
    if (HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    return v;
}

void MoveBy(Rigidbody2D* rb, Vector2 d) {
    Transform* t = rb->transform();
    t->SetPosition(t->position() + Vector3(d.x, d.y, 0));
}

std::vector<Ref<GameObject>> Receivers(Collider2D* c) {
    Rigidbody2D* rb = c->attachedRigidbody();
    return physics_detail::Receivers(c->gameObject(), rb ? rb->gameObject() : nullptr);
}

using physics_detail::ForEachBehaviour;
using physics_detail::PairKey;

}  // namespace

PhysicsWorld2D::PhysicsWorld2D() { Reset(); }

PhysicsWorld2D* PhysicsWorld2D::Get() {
    // Created at first use and never deleted, so components can still unregister while the process
    // ends.
    static PhysicsWorld2D* world = new PhysicsWorld2D();
    return world;
}

void PhysicsWorld2D::AddCollider(Collider2D* c) {
    if (c->index_ >= 0) return;
    c->index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
}

void PhysicsWorld2D::RemoveCollider(Collider2D* c) {
    if (c->index_ < 0) return;
    // Leaving the world inside a trigger sends no exit.
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [c](const Pair& p) { return p.a.get() == c || p.b.get() == c || !p.a || !p.b; }),
                  active_.end());
    physics_detail::ErasePairsOf(ignored_, c);
    // Keep registration order: it is the order bodies and pairs are visited in.
    colliders_.erase(colliders_.begin() + c->index_);
    // Each later collider moves down one slot and its index has to follow: when index 1 of four
    // leaves, 2 and 3 become 1 and 2.
    for (size_t i = static_cast<size_t>(c->index_); i < colliders_.size(); ++i) colliders_[i]->index_ = static_cast<int>(i);
    c->index_ = -1;
}

void PhysicsWorld2D::AddBody(Rigidbody2D* rb) {
    if (rb->index_ >= 0) return;
    rb->index_ = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D* rb) {
    if (rb->index_ < 0) return;
    // Erased in place, as for colliders, because Integrate visits the bodies in this order.
    bodies_.erase(bodies_.begin() + rb->index_);
    for (size_t i = static_cast<size_t>(rb->index_); i < bodies_.size(); ++i) bodies_[i]->index_ = static_cast<int>(i);
    rb->index_ = -1;
}

// Walks up from the collider's own object on every call and caches nothing, so a new parent or a
// disabled body counts at once.
Rigidbody2D* PhysicsWorld2D::BodyOf(const Collider2D* c) const {
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>(); rb && rb->index_ >= 0) return rb;
    return nullptr;
}

// ---- filters -----------------------------------------------------------

bool PhysicsWorld2D::ShouldCollide(const Collider2D* a, const Collider2D* b) const {
    // The mask keeps the row index and the shift within the 32 layers.
    const int la = a->gameObject()->layer & 31, lb = b->gameObject()->layer & 31;
    if (!((layerCollides_[la] >> lb) & 1u)) return false;
    return ignored_.empty() || !ignored_.count(PairKey(a, b));
}

void PhysicsWorld2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b || a == b) return;
    const uint64_t key = PairKey(a, b);
    if (ignore) {
        ignored_.insert(key);
        // Dropping the pair here means that no exit message follows. If it is allowed again while
        // still overlapping, the next step reports an enter.
        active_.erase(std::remove_if(active_.begin(), active_.end(), [key](const Pair& p) { return p.key == key; }),
                      active_.end());
    } else {
        ignored_.erase(key);
    }
}

bool PhysicsWorld2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const {
    return a && b && ignored_.count(PairKey(a, b)) != 0;
}

void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        layerCollides_[a] &= ~(1u << b);
        layerCollides_[b] &= ~(1u << a);
        // The matrix is changed first because ShouldCollide reads it. Pairs that have lost a
        // collider go in the same pass.
        active_.erase(std::remove_if(active_.begin(), active_.end(),
                                     [this](const Pair& p) { return !p.a || !p.b || !ShouldCollide(p.a, p.b); }),
                      active_.end());
    } else {
        layerCollides_[a] |= 1u << b;
        layerCollides_[b] |= 1u << a;
    }
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !((layerCollides_[a] >> b) & 1u);
}

void PhysicsWorld2D::Reset() {
    for (uint32_t& row : layerCollides_) row = ~0u;
    ignored_.clear();
    // No exit is sent, so colliders that still overlap are reported as entering at the next step.
    active_.clear();
}

// ---- stepping ----------------------------------------------------------

void PhysicsWorld2D::Integrate(float dt) {
    const Vector2 g = Physics2D::gravity;
    for (Rigidbody2D* rb : bodies_) {
        // Skipped bodies also skip the clearing below, so a force or a requested move they hold
        // stays pending.
        if (!rb->simulated || rb->bodyType == RigidbodyType2D::Static) continue;
        Transform* t = rb->transform();
        const bool dynamic = rb->bodyType == RigidbodyType2D::Dynamic;
        if (dynamic) {
            const float invMass = InverseMass(rb);
            // Gravity is an acceleration and needs no mass, while the force is divided by it. The
            // position further down uses this new velocity, not the one from the start of the
            // step.
            rb->velocity_ += (g * rb->gravityScale + rb->force_ * invMass) * dt;
            // Dividing cannot reverse the velocity, however large the drag: 10 with drag 5 and dt
            // 0.02 becomes 10 / 1.1, about 9.09. A negative drag counts as 0.
            rb->velocity_ = rb->velocity_ / (1.0f + std::max(rb->drag, 0.0f) * dt);
            // Inertia is half the mass whatever the shape, as for a disc of radius 1. The lower
            // bound on the mass keeps the division below finite.
            const float inertia = std::max(rb->mass, 1e-4f) * 0.5f;
            // The angular velocity is kept in degrees per second, hence the conversion from
            // radians.
            rb->angularVelocity_ += rb->torque_ / inertia * Mathf::Rad2Deg * dt;
            rb->angularVelocity_ /= 1.0f + std::max(rb->angularDrag, 0.0f) * dt;
        }
        rb->force_ = Vector2::zero();
        rb->torque_ = 0;
        // Freezing comes after the forces, so gravity builds up no speed along a frozen axis.
        rb->velocity_ = Frozen(rb, rb->velocity_);
        if (HasFlag(rb->constraints, RigidbodyConstraints2D::FreezeRotation)) rb->angularVelocity_ = 0;

        Vector3 p = t->position();
        // A requested position replaces the movement by velocity for this one step, and velocity_
        // itself is left as it is. The depth z is kept.
        if (rb->hasMovePosition_) {
            p = Vector3(rb->movePosition_.x, rb->movePosition_.y, p.z);
        } else if (rb->velocity_.sqrMagnitude() > 0) {
            p += Vector3(rb->velocity_.x, rb->velocity_.y, 0) * dt;
        }
        // A body at rest leaves its transform unwritten.
        if (rb->hasMovePosition_ || rb->velocity_.sqrMagnitude() > 0) t->SetPosition(p);
        if (rb->hasMoveRotation_) {
            const Vector3 e = t->eulerAngles();
            t->SetRotation(Quaternion::Euler(e.x, e.y, rb->moveRotation_));
        } else if (rb->angularVelocity_ != 0) {
            t->SetRotation(Quaternion::AngleAxis(rb->angularVelocity_ * dt, Vector3::forward()) * t->rotation());
        }
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
    }
}

void PhysicsWorld2D::FindHits(std::vector<Hit>& hits) {
    // Clearing keeps the storage, so later steps rarely allocate.
    entries_.clear();
    for (Collider2D* c : colliders_) {
        Rigidbody2D* rb = BodyOf(c);
        if (rb && !rb->simulated) continue;
        // A static body is entered as no body, which makes its colliders plain scenery in the
        // tests below.
        Entry e{c, rb && rb->bodyType != RigidbodyType2D::Static ? rb : nullptr, c->WorldShape(), {}, {}};
        e.min = e.shape.Min();
        e.max = e.shape.Max();
        entries_.push_back(e);
    }
    // The sweep needs the entries by left edge. The instance id settles equal edges, so the order
    // is the same on every run with the same ids.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& x, const Entry& y) {
        return x.min.x != y.min.x ? x.min.x < y.min.x : x.collider->GetInstanceID() < y.collider->GetInstanceID();
    });
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& a = entries_[i];
        // Later entries start no further left, so the first one beyond the right edge of a ends
        // the search. With spans 0 to 2, 1 to 3 and 2.5 to 4, the first meets only the second, and
        // the second also meets the third.
        for (size_t j = i + 1; j < entries_.size() && entries_[j].min.x <= a.max.x; ++j) {
            const Entry& b = entries_[j];
            if (b.min.y > a.max.y || a.min.y > b.max.y) continue;
            // At least one side moves, and never two parts of one body.
            if (!a.body && !b.body) continue;
            if (a.body == b.body) continue;
            const bool trigger = a.collider->isTrigger || b.collider->isTrigger;
            const bool aDynamic = a.body && a.body->bodyType == RigidbodyType2D::Dynamic;
            const bool bDynamic = b.body && b.body->bodyType == RigidbodyType2D::Dynamic;
            // Two solid bodies that are both not dynamic could not push each other, so such a pair
            // is reported only when a trigger is involved.
            if (!trigger && !aDynamic && !bDynamic) continue;
            if (!ShouldCollide(a.collider, b.collider)) continue;
            // The lower id comes first whatever the sweep order, so a pair keeps its sides, and
            // with them the direction of its normal, from step to step.
            const bool aFirst = a.collider->GetInstanceID() < b.collider->GetInstanceID();
            const Entry& first = aFirst ? a : b;
            const Entry& second = aFirst ? b : a;
            Manifold2D m;
            if (!Overlap(first.shape, second.shape, m)) continue;
            // The velocities are copied before Resolve alters them, so messages carry the speed of
            // impact.
            hits.push_back({PairKey(first.collider, second.collider), first.collider, second.collider, trigger, m,
                            first.body ? first.body->velocity_ : Vector2::zero(),
                            second.body ? second.body->velocity_ : Vector2::zero()});
        }
    }
    // Step merges this list with active_ by key, which needs both in ascending order.
    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.key < y.key; });
}

void PhysicsWorld2D::Resolve(const Hit& h) {
    Rigidbody2D* ra = BodyOf(h.a);
    Rigidbody2D* rb = BodyOf(h.b);
    const float ia = InverseMass(ra), ib = InverseMass(rb);
    // Neither side can be moved, and the divisions below would be by zero.
    if (ia + ib <= 0) return;
    const Vector2 n = h.m.normal;
    // Each side takes a share by its inverse mass. For masses 1 and 3 and a depth of 0.105, push
    // is 0.08 / (4/3) = 0.06, so a moves 0.06 against the normal and b 0.02 along it.
    const float push = std::max(h.m.depth - kSlop, 0.0f) * kCorrection / (ia + ib);
    if (ia > 0) MoveBy(ra, Frozen(ra, n * (-push * ia)));
    if (ib > 0) MoveBy(rb, Frozen(rb, n * (push * ib)));
    // No bounce: take out the approach along the normal.
    const Vector2 va = ra ? ra->velocity_ : Vector2::zero();
    const Vector2 vb = rb ? rb->velocity_ : Vector2::zero();
    const float approach = Vector2::Dot(vb - va, n);
    // The two already part or keep their distance, and taking anything out would pull them
    // together.
    if (approach >= 0) return;
    // This impulse makes both speeds along the normal equal. With a of mass 1 at rest and b of
    // mass 3 at -4, approach is -4 and j is 3, so both end at -3.
    const float j = -approach / (ia + ib);
    if (ia > 0) ra->velocity_ = Frozen(ra, ra->velocity_ - n * (j * ia));
    if (ib > 0) rb->velocity_ = Frozen(rb, rb->velocity_ + n * (j * ib));
}

void PhysicsWorld2D::Step(float dt) {
    if (dt <= 0) return;
    Integrate(dt);
    std::vector<Hit> hits;
    FindHits(hits);
    // Pairs are resolved in key order, each starting from the velocities the one before left,
    // while depth and normal are still those found by FindHits.
    for (const Hit& h : hits)
        if (!h.trigger) Resolve(h);

    std::vector<Event> events;
    std::vector<Pair> next;
    // A list that has run out reads as the largest key, so the other one is taken until it ends
    // too.
    constexpr uint64_t kEnd = std::numeric_limits<uint64_t>::max();
    size_t i = 0, a = 0;
    // A key found only in hits has entered, one found only in active_ has left, and one in both
    // stays. Hits 2 and 5 against active 2 and 3 give stay for 2, exit for 3 and enter for 5.
    while (i < hits.size() || a < active_.size()) {
        const uint64_t hk = i < hits.size() ? hits[i].key : kEnd;
        const uint64_t ak = a < active_.size() ? active_[a].key : kEnd;
        if (hk < ak) {
            const Hit& h = hits[i++];
            next.push_back({hk, Ref<Collider2D>(h.a), Ref<Collider2D>(h.b), h.trigger});
            events.push_back({h.trigger ? Message::TriggerEnter : Message::CollisionEnter, Ref<Collider2D>(h.a),
                              Ref<Collider2D>(h.b), h.m, h.velocityA, h.velocityB});
        } else if (ak < hk) {
            const Pair& p = active_[a++];
            if (p.a && p.b)
                events.push_back({p.trigger ? Message::TriggerExit : Message::CollisionExit, p.a, p.b, {}, {}, {}});
        } else {
            const Pair& p = active_[a++];
            ++i;
            // Solid pairs have no stay message. The old entry is carried over, so a pair keeps the
            // kind it entered with until it leaves.
            if (p.trigger) events.push_back({Message::TriggerStay, p.a, p.b, {}, {}, {}});
            next.push_back(p);
        }
    }
    // Stored before delivery, because a handler may remove a collider or ignore a pair, and both
    // edit active_.
    active_ = std::move(next);
    for (const Event& e : events) Deliver(e);
}

void PhysicsWorld2D::Deliver(const Event& e) {
    // A handler called for an earlier event may have destroyed one of the two.
    if (!e.a || !e.b) return;
    const bool trigger =
        e.message == Message::TriggerEnter || e.message == Message::TriggerStay || e.message == Message::TriggerExit;
    for (int side = 0; side < 2; ++side) {
        const Ref<Collider2D>& self = side == 0 ? e.a : e.b;
        const Ref<Collider2D>& other = side == 0 ? e.b : e.a;
        if (!self || !other) return;
        const std::vector<Ref<GameObject>> targets = Receivers(self.get());
        if (trigger) {
            const uint32_t hears = e.message == Message::TriggerEnter  ? kHearsTriggerEnter2D
                                   : e.message == Message::TriggerStay ? kHearsTriggerStay2D
                                                                       : kHearsTriggerExit2D;
            ForEachBehaviour(targets, hears, [&](Behaviour* b) {
                // Tested before each handler, since the one before may have destroyed the other
                // collider.
                if (!other) return false;
                if (e.message == Message::TriggerEnter)
                    b->OnTriggerEnter2D(other.get());
                else if (e.message == Message::TriggerStay)
                    b->OnTriggerStay2D(other.get());
                else
                    b->OnTriggerExit2D(other.get());
                return true;
            });
            continue;
        }
        Collision2D c;
        c.collider = other.get();
        c.otherCollider = self.get();
        c.rigidbody = other->attachedRigidbody();
        c.otherRigidbody = self->attachedRigidbody();
        c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other->gameObject();
        c.transform = c.gameObject->transform();
        // This is the velocity of the other side as seen from self, so the sign changes with the
        // side: speeds 2 for a and 5 for b give 3 to a and -3 to b.
        c.relativeVelocity = side == 0 ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        if (e.message == Message::CollisionEnter) {
            ContactPoint2D cp;
            cp.point = e.m.point;
            // The stored normal points from a to b. Each side gets the direction that points from
            // the other collider towards itself.
            cp.normal = side == 0 ? -e.m.normal : e.m.normal;
            cp.separation = -e.m.depth;
            cp.collider = other.get();
            cp.otherCollider = self.get();
            c.contacts.push_back(cp);
        }
        const uint32_t hears = e.message == Message::CollisionEnter ? kHearsCollisionEnter2D : kHearsCollisionExit2D;
        ForEachBehaviour(targets, hears, [&](Behaviour* b) {
            if (!other) return false;
            if (e.message == Message::CollisionEnter)
                b->OnCollisionEnter2D(c);
            else
                b->OnCollisionExit2D(c);
            return true;
        });
    }
}

// ---- queries -----------------------------------------------------------

bool PhysicsWorld2D::Accepts(const Collider2D* c, const Query& q) const {
    if (c->isTrigger && !q.hitTriggers) return false;
    if (!physics_detail::InLayerMask(c->gameObject()->layer, q.layerMask)) return false;
    const Rigidbody2D* rb = BodyOf(c);
    // A collider without a body is always open to queries; one on a body only while that body is
    // simulated.
    return !rb || rb->simulated;
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vector2 point, const Query& q) const {
    std::vector<Collider2D*> out;
    for (Collider2D* c : colliders_)
        if (Accepts(c, q) && c->WorldShape().Contains(point)) out.push_back(c);
    // The smallest z comes first, and the instance id settles ties.
    std::sort(out.begin(), out.end(), [](const Collider2D* x, const Collider2D* y) {
        const float zx = x->transform()->position().z, zy = y->transform()->position().z;
        return zx != zy ? zx < zy : x->GetInstanceID() < y->GetInstanceID();
    });
    return out;
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircleAll(Vector2 center, float radius, const Query& q) const {
    Shape2D probe;
    probe.kind = Shape2D::Kind::Circle;
    probe.center = center;
    probe.radius = std::max(radius, 0.0f);
    std::vector<Collider2D*> out;
    for (Collider2D* c : colliders_) {
        if (!Accepts(c, q)) continue;
        const Shape2D s = c->WorldShape();
        Manifold2D m;
        // The first test finds a centre inside the shape directly, so a radius of 0 works as a
        // point test.
        if (s.Contains(center) || Overlap(probe, s, m)) out.push_back(c);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->GetInstanceID() < y->GetInstanceID(); });
    return out;
}

std::vector<RaycastHit2D> PhysicsWorld2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                     const Query& q) const {
    std::vector<RaycastHit2D> out;
    const float len = direction.magnitude();
    // A direction too short to normalise or a negative distance gives an empty result.
    if (len < 1e-12f || distance < 0) return out;
    const Vector2 dir = direction / len;
    // An endless ray is cut to a million units, because dividing by infinity would make every
    // fraction 0.
    const float maxDistance = std::isfinite(distance) ? distance : 1.0e6f;
    for (Collider2D* c : colliders_) {
        if (!Accepts(c, q)) continue;
        const Shape2D s = c->WorldShape();
        if (!q.startInColliders && s.Contains(origin)) continue;
        float d;
        Vector2 n;
        if (!s.Raycast(origin, dir, maxDistance, d, n)) continue;
        RaycastHit2D hit;
        hit.point = origin + dir * d;
        hit.normal = n;
        hit.distance = d;
        // A hit at 5 on a ray of 20 gives 0.25. A ray of length zero gives 0 instead of dividing
        // by it.
        hit.fraction = maxDistance > 0 ? d / maxDistance : 0;
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
        out.push_back(hit);
    }
    // Nearest first, with the instance id settling equal distances.
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        return x.distance != y.distance ? x.distance < y.distance
                                        : x.collider->GetInstanceID() < y.collider->GetInstanceID();
    });
    return out;
}

}  // namespace platform
