/*
 * Keeps a Bullet dynamics world in step with the engine's colliders and rigid bodies. Registration
 * and structural changes are only queued; Flush first settles which rigid body owns each queued
 * collider, then rebuilds the bodies whose parts changed. Solid colliders of a body share its
 * compound, while triggers and colliders without a body each get a collision object of their own.
 * Step pushes transforms in, simulates, writes poses back, places riding triggers, refreshes boxes
 * and then sends contact messages, in that order. The filters are read by Bullet callbacks through
 * one file-level pointer, and changing a filter also drops the cached results of the pairs it may
 * affect.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderPairs.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsContacts.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// Bullet's callbacks are plain functions with no argument for user data, so they reach the filters
// through this pointer. The constructor sets it before the world holds an object.
PhysicsWorld* gWorld = nullptr;

using physics_detail::PairKey;

// Broadphase: the kinds' groups and masks, and never two parts of one rigid body.
struct OverlapFilter : btOverlapFilterCallback {
    // Both directions must agree: the group of each side has to appear in the mask of the other.
    // An object added with mask 0 therefore pairs with nothing.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const PhysicsBody* b0 = PhysicsBody::Of(static_cast<btCollisionObject*>(p0->m_clientObject));
        const PhysicsBody* b1 = PhysicsBody::Of(static_cast<btCollisionObject*>(p1->m_clientObject));
        // A riding trigger has its own Bullet object but names the body it rides on, so it is kept
        // from pairing with that body or with the body's other triggers. Two objects without a
        // body both hold null here, and the null test keeps them from passing as parts of one.
        if (b0 && b1 && b0->rigidbody && b0->rigidbody == b1->rigidbody) return false;
        return true;
    }
};

// Narrowphase of two single-shape objects: layers and ignored pairs, checked
// every step so that a change applies at once.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const PhysicsBody* b0 = PhysicsBody::Of(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    const PhysicsBody* b1 = PhysicsBody::Of(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    // Compounds are left to ChildPairCallback, because one pair of objects there covers many pairs
    // of colliders that may be filtered differently.
    if (b0 && b1 && !b0->compound && !b1->compound &&
        !gWorld->ShouldCollide(b0->ColliderAt(0), b1->ColliderAt(0))) {
        if (pair.m_algorithm) {
            // Drop what the pair knew, so no stale point keeps pushing.
            pair.m_algorithm->~btCollisionAlgorithm();
            // The algorithm lives in memory handed out by the dispatcher, so it is destroyed in
            // place and its storage given back, not deleted. The null pointer then lets the
            // default callback make a fresh one once the pair is allowed again.
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The same filter for the children of compounds (rigid bodies).
bool ChildPairCallback(const btCollisionShape* s0, const btCollisionShape* s1) {
    const Collider* c0 = PhysicsBody::ColliderOfShape(s0);
    const Collider* c1 = PhysicsBody::ColliderOfShape(s1);
    // A shape that leads to no collider has nothing to filter by, so it is let through.
    if (!c0 || !c1) return true;
    return gWorld->ShouldCollide(c0, c1);
}

}  // namespace

// Owns the objects that make up one Bullet world. They refer to each other by raw pointer, and the
// pair cache points at the filter member, so an instance must stay at the address where it was
// constructed.
struct PhysicsWorld::Bullet {
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    OverlapFilter filter;

    Bullet() {
        // Pools for a parking lot, not for Bullet's default of 4096 each
        // (4 MB set to zero at start-up): beyond them Bullet allocates from
        // the heap, with the same results.
        btDefaultCollisionConstructionInfo pools;
        pools.m_defaultMaxPersistentManifoldPoolSize = 256;
        pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        config = std::make_unique<btDefaultCollisionConfiguration>(pools);
        dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        dispatcher->setNearCallback(NearCallback);
        broadphase = std::make_unique<btDbvtBroadphase>();
        broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
        // Static objects sleep and are refreshed by hand when they move.
        world->setForceUpdateAllAabbs(false);
        // Pairs are sorted before dispatch, so results do not depend on the order in which the
        // broadphase happened to find them.
        world->getDispatchInfo().m_deterministicOverlappingPairs = true;
        world->setGravity(ToBt(Physics::gravity));
    }
    // Back to the state of a new world, keeping what it has allocated
    // (pools, tables): false when something is still in it.
    bool Clear() {
        // Anything left behind would carry state from the old run into the next one, so the caller
        // then makes a new Bullet instead.
        if (world->getNumCollisionObjects() != 0 || world->getNumConstraints() != 0 ||
            dispatcher->getNumManifolds() != 0 || broadphase->getOverlappingPairCache()->getNumOverlappingPairs() != 0)
            return false;
        // With no proxies left this empties the trees and restarts the proxy
        // ids and stages, so that pairs come out as in a new world.
        broadphase->resetPool(dispatcher.get());
        // This restarts the solver's random seed, which Bullet uses when it shuffles the
        // constraint order, so a rerun gets the same sequence.
        solver->reset();
        world->setGravity(ToBt(Physics::gravity));
        return true;
    }
    // The world goes first because it uses all the others, and the configuration last because it
    // owns the pools the dispatcher allocates from. Resetting here also keeps the filter alive
    // until the pair cache that points at it is gone.
    ~Bullet() {
        world.reset();
        solver.reset();
        broadphase.reset();
        dispatcher.reset();
        config.reset();
    }
};

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<Bullet>()), contacts_(std::make_unique<PhysicsContacts>()) {
    gWorld = this;
    // These two are globals of Bullet, not settings of one world, so they need to be set only once
    // and survive a change of bt_ in Rebuild.
    gCompoundChildShapePairCallback = ChildPairCallback;
    gCompoundCompoundChildShapePairCallback = ChildPairCallback;
    // The layer matrix has no initialiser in the class and gets its first values here. The call
    // also walks the pair cache, so bt_ must already exist.
    ResetFilters();
}

PhysicsWorld* PhysicsWorld::Get() {
    // Lives as long as the process; never torn down behind components that outlive it.
    static PhysicsWorld* world = new PhysicsWorld();
    return world;
}

btDiscreteDynamicsWorld* PhysicsWorld::bulletWorld() const { return bt_->world.get(); }

// The list lets Rebuild carry actions over to another Bullet world. A repeated add is ignored, so
// an action is not run twice a step. Only the pointer is kept: the action must stay alive until it
// is removed.
void PhysicsWorld::AddAction(btActionInterface* action) {
    if (!action || std::find(actions_.begin(), actions_.end(), action) != actions_.end()) return;
    actions_.push_back(action);
    bt_->world->addAction(action);
}

void PhysicsWorld::RemoveAction(btActionInterface* action) {
    auto it = std::find(actions_.begin(), actions_.end(), action);
    if (it == actions_.end()) return;
    actions_.erase(it);
    bt_->world->removeAction(action);
}

// The flag is stored beside the constraint because Rebuild has to pass it again. A second add of
// the same constraint changes nothing, even when its flag differs.
void PhysicsWorld::AddConstraint(btTypedConstraint* c, bool disableCollisions) {
    if (!c) return;
    for (auto& [k, d] : constraints_)
        if (k == c) return;
    constraints_.emplace_back(c, disableCollisions);
    bt_->world->addConstraint(c, disableCollisions);
}

void PhysicsWorld::RemoveConstraint(btTypedConstraint* c) {
    for (size_t i = 0; i < constraints_.size(); ++i)
        if (constraints_[i].first == c) {
            constraints_.erase(constraints_.begin() + static_cast<long>(i));
            bt_->world->removeConstraint(c);
            return;
        }
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    const PhysicsBody* b = PhysicsBody::Of(object);
    return b ? b->ColliderAt(childIndex) : nullptr;
}

// ---- filters -----------------------------------------------------------

bool PhysicsWorld::ShouldCollide(const Collider* a, const Collider* b) const {
    if (!a || !b) return true;
    // Colliders without a body all have a null owner, so null must not count as a match.
    if (a->owner_ && a->owner_ == b->owner_) return false;
    // The mask keeps the row index and the shift within 0 to 31; a layer of 33 would be read as
    // layer 1.
    const int la = a->gameObject()->layer & 31, lb = b->gameObject()->layer & 31;
    // IgnoreLayerCollision writes both rows, so one lookup is enough: for layers 3 and 5 it is bit
    // 5 of row 3.
    if (!((layerCollides_[la] >> lb) & 1u)) return false;
    if (!ignoredPairs_.empty() && ignoredPairs_.count(PairKey(a, b))) return false;
    return true;
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    const uint64_t key = PairKey(a, b);
    const bool was = ignoredPairs_.count(key) != 0;
    // Leaving early when the setting is already in force spares the flush and the cleaning below.
    if (was == ignore) return;
    if (ignore)
        ignoredPairs_.insert(key);
    else
        ignoredPairs_.erase(key);
    // Fresh narrowphase for both, so that no contact found before survives.
    Flush();
    // Flush came first because it may replace the object behind body_. A collider that is not
    // placed has none and needs no cleaning.
    if (a->body_) CleanPairsOf(a->body_);
    if (b->body_) CleanPairsOf(b->body_);
    if (ignore) contacts_->ForgetPair(a, b);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider* a, const Collider* b) const {
    return a && b && ignoredPairs_.count(PairKey(a, b)) != 0;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    const bool collides = !ignore;
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    if (collides) {
        // Both rows are written so that the matrix stays symmetric. For layers 2 and 5 that is bit
        // 5 of row 2 and bit 2 of row 5.
        layerCollides_[a] |= 1u << b;
        layerCollides_[b] |= 1u << a;
    } else {
        layerCollides_[a] &= ~(1u << b);
        layerCollides_[b] &= ~(1u << a);
    }
    // The matrix does not tell which objects use a layer, so every cached pair is cleaned.
    CleanAllPairs();
    if (ignore) contacts_->ForgetFiltered();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // A layer outside 0 to 31 has no row and is reported as not ignored.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !((layerCollides_[a] >> b) & 1u);
}

void PhysicsWorld::ResetFilters() {
    for (uint32_t& row : layerCollides_) row = ~0u;
    ignoredPairs_.clear();
    CleanAllPairs();
}

// Frees the cached narrowphase result of each pair the object is in but keeps the pairs, so the
// next step works out their contacts from nothing. An object outside the world has no pairs to
// clean.
void PhysicsWorld::CleanPairsOf(PhysicsBody* b) {
    if (!b || !b->inWorld || !b->object->getBroadphaseHandle()) return;
    bt_->broadphase->getOverlappingPairCache()->cleanProxyFromPairs(b->object->getBroadphaseHandle(),
                                                                     bt_->dispatcher.get());
}

void PhysicsWorld::CleanAllPairs() {
    btOverlappingPairCache* cache = bt_->broadphase->getOverlappingPairCache();
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    // Cleaning removes no pair from the array, so the index stays valid throughout the loop.
    for (int i = 0; i < pairs.size(); ++i) cache->cleanOverlappingPair(pairs[i], bt_->dispatcher.get());
}

// ---- registration ------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
    // index_ is both the slot in colliders_ and the mark of being registered: it is negative
    // outside the world, which makes a repeated call harmless.
    if (c->index_ >= 0) return;
    c->index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    QueueResolve(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (c->index_ < 0) return;
    contacts_->Forget(c);
    Unplace(c);
    // Flush follows raw pointers from the queue, so a collider that leaves, and may be destroyed
    // next, must not stay in it.
    if (c->queued_) {
        resolveQueue_.erase(std::remove(resolveQueue_.begin(), resolveQueue_.end(), c), resolveQueue_.end());
        c->queued_ = false;
    }
    // An ignored pair lasts as long as both colliders stay in the world.
    physics_detail::ErasePairsOf(ignoredPairs_, c);
    const size_t i = static_cast<size_t>(c->index_);
    // The last collider fills the gap, so removal needs no shifting but does not keep the order.
    // Of four colliders with index 1 leaving, the one at 3 moves to 1. When c is itself the last
    // it is assigned to its own slot, so its index_ may be set to -1 only afterwards.
    colliders_[i] = colliders_.back();
    colliders_[i]->index_ = static_cast<int>(i);
    colliders_.pop_back();
    c->index_ = -1;
}

void PhysicsWorld::AddRigidbody(Rigidbody* rb) {
    if (rb->index_ >= 0) return;
    // The body is made before rb joins bodies_, because loops over that list use body_ without
    // testing it.
    EnsureBody(rb);
    rb->index_ = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
    // Colliders below that now have this as their nearest body move over.
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>())
        if (c->index_ >= 0) QueueResolve(c);
    // Queued even when no collider moves over, so that a body without colliders is built as well.
    QueueRebuild(rb);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody* rb) {
    if (rb->index_ < 0) return;
    RemoveFromWorld(rb->body_.get());
    // A copy is needed because Unplace erases from both lists while the loop runs.
    std::vector<Collider*> held = rb->solids_;
    held.insert(held.end(), rb->triggers_.begin(), rb->triggers_.end());
    for (Collider* c : held) {
        Unplace(c);
        // The search for a new owner waits for the next Flush. By then index_ is negative, so
        // NearestRigidbody passes over this body and finds one further up, or none.
        QueueResolve(c);
    }
    // This has to follow the loop: unplacing a solid collider queues a rebuild of rb, since its
    // index_ is still valid at that point.
    if (rb->queued_) {
        rebuildQueue_.erase(std::remove(rebuildQueue_.begin(), rebuildQueue_.end(), rb), rebuildQueue_.end());
        rb->queued_ = false;
    }
    rb->built_ = false;
    const size_t i = static_cast<size_t>(rb->index_);
    bodies_[i] = bodies_.back();
    bodies_[i]->index_ = static_cast<int>(i);
    bodies_.pop_back();
    rb->index_ = -1;
}

void PhysicsWorld::QueueResolve(Collider* c) {
    dirty_ = true;
    // The flag keeps each collider in the queue once, however many changes arrive before the next
    // Flush.
    if (c->queued_) return;
    c->queued_ = true;
    resolveQueue_.push_back(c);
}

void PhysicsWorld::QueueRebuild(Rigidbody* rb) {
    dirty_ = true;
    // Several colliders joining or leaving one body before a Flush thus cost a single rebuild.
    if (rb->queued_) return;
    rb->queued_ = true;
    rebuildQueue_.push_back(rb);
}

// The search starts at the collider's own object, so a body there wins over one on a parent.
// Bodies that are not registered are passed over.
Rigidbody* PhysicsWorld::NearestRigidbody(const Collider* c) const {
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->index_ >= 0) return rb;
    return nullptr;
}

// ---- placing colliders -------------------------------------------------

void PhysicsWorld::BuildShape(Collider* c) {
    const Vector3 scale = LossyAbs(c->transform());
    // A compound or a collision object may still point at the old shape, so it is set aside here
    // and freed at the end of a later Flush.
    if (c->shape_) retired_.push_back(std::move(c->shape_));
    c->shape_ = c->CreateShape(scale);
    // The pointer leads from a Bullet shape back to its collider, which the child filter depends
    // on.
    c->shape_->setUserPointer(c);
    c->shape_->setUserIndex2(PhysicsBody::kTag);
    // These record what the shape was made from, so that later checks can tell whether it still
    // fits.
    c->shapeScale_ = scale;
    c->shapeCenter_ = c->center;
    c->ShapeParameters(c->shapeParams_);
}

bool PhysicsWorld::ShapeStale(const Collider* c) const {
    if (!c->shape_) return true;
    float p[4];
    c->ShapeParameters(p);
    return std::memcmp(p, c->shapeParams_, sizeof p) != 0 || !(c->center == c->shapeCenter_) ||
           !(LossyAbs(c->transform()) == c->shapeScale_);
}

// A solid collider of a body waits for that body's rebuild to enter its compound; the other
// colliders get an object of their own at once. The collider must not be placed already, because
// it is appended to the body's lists without a search for an earlier entry.
void PhysicsWorld::Place(Collider* c, Rigidbody* rb) {
    c->owner_ = rb;
    c->placedTrigger_ = c->isTrigger;
    c->placed_ = true;
    c->seenVersion_ = c->transform()->version();
    if (ShapeStale(c)) BuildShape(c);
    if (rb && !c->isTrigger) {
        rb->solids_.push_back(c);
        // ownBody_ stays empty for a solid part, and Unplace tells the two kinds of placement
        // apart by that.
        c->body_ = rb->body_.get();
        QueueRebuild(rb);
        return;
    }
    if (rb) {
        rb->triggers_.push_back(c);
        rb->ridersPlaced_ = false;
        // Its pose rides on the body from the next rebuild of that body.
        QueueRebuild(rb);
    }
    PlaceOwnBody(c);
}

void PhysicsWorld::PlaceOwnBody(Collider* c) {
    using Kind = PhysicsBody::Kind;
    auto b = std::make_unique<PhysicsBody>();
    // A solid collider only gets here when it has no owner, so Static needs no further test.
    b->kind = c->isTrigger ? (c->owner_ ? Kind::TriggerBody : Kind::TriggerStatic) : Kind::Static;
    b->rigidbody = c->owner_;
    b->colliders = {c};
    b->detectCollisions = !c->owner_ || c->owner_->detectCollisions;
    b->object = std::make_unique<btCollisionObject>();
    b->object->setCollisionShape(c->shape_.get());
    // The PhysicsBody is on the heap, so this pointer stays valid when the unique_ptr moves into
    // ownBody_ below.
    b->object->setUserPointer(b.get());
    b->object->setUserIndex3(PhysicsBody::kTag);
    b->object->setFriction(0.6f);
    // With this flag Bullet still finds the overlaps, but the solver does not push anything apart.
    if (c->isTrigger)
        b->object->setCollisionFlags(b->object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Riding triggers move every step; the static ones sleep until moved by hand.
    b->object->forceActivationState(b->kind == Kind::TriggerBody ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    Vector3 p;
    Quaternion q;
    ColliderWorldPose(c, p, q);
    // The pose is set before the object is added, because adding it computes its broadphase box.
    b->object->setWorldTransform(ToBt(p, q));
    c->ownBody_ = std::move(b);
    c->body_ = c->ownBody_.get();
    AddToWorld(c->body_);
}

void PhysicsWorld::Unplace(Collider* c) {
    if (!c->placed_) return;
    Rigidbody* rb = c->owner_;
    if (c->ownBody_) {
        // Bullet holds a raw pointer to the object, so it has to leave the world before it is
        // freed.
        RemoveFromWorld(c->ownBody_.get());
        c->ownBody_.reset();
        if (rb) {
            rb->triggers_.erase(std::remove(rb->triggers_.begin(), rb->triggers_.end(), c), rb->triggers_.end());
            rb->ridersPlaced_ = false;
        }
    } else if (rb) {
        rb->solids_.erase(std::remove(rb->solids_.begin(), rb->solids_.end(), c), rb->solids_.end());
        // The compound keeps pointing at the shape until the body is rebuilt.
        for (Collider*& slot : rb->body_->colliders)
            if (slot == c) slot = nullptr;
        // This leaves the collider without a shape, so the next Place builds a new one even if no
        // parameter changed.
        if (c->shape_) retired_.push_back(std::move(c->shape_));
        if (rb->index_ >= 0) QueueRebuild(rb);
    }
    c->body_ = nullptr;
    c->owner_ = nullptr;
    c->placed_ = false;
}

void PhysicsWorld::Flush() {
    if (!dirty_) return;
    // Resolving may queue rebuilds; rebuilding never queues a resolve.
    while (!resolveQueue_.empty()) {
        // The queue is moved out first, so entries added meanwhile do not disturb this loop and
        // are taken up by the next round of the outer one.
        std::vector<Collider*> queue = std::move(resolveQueue_);
        resolveQueue_.clear();
        for (Collider* c : queue) {
            c->queued_ = false;
            if (c->index_ < 0) continue;
            Rigidbody* rb = NearestRigidbody(c);
            // Same owner and same trigger switch mean the placement still holds, as for colliders
            // queued by AddRigidbody that already have a nearer body.
            if (c->placed_ && rb == c->owner_ && c->isTrigger == c->placedTrigger_) continue;
            // Solid and trigger contacts send different messages, so a switch drops the old
            // contacts. A mere change of owner does not.
            if (c->placed_ && c->isTrigger != c->placedTrigger_) contacts_->Forget(c);
            Unplace(c);
            Place(c, rb);
        }
    }
    // All owners are settled by now, so each body is built once from its complete list of parts.
    std::vector<Rigidbody*> rebuild = std::move(rebuildQueue_);
    rebuildQueue_.clear();
    for (Rigidbody* rb : rebuild) {
        rb->queued_ = false;
        if (rb->index_ >= 0) BuildBody(rb);
    }
    retired_.clear();
    dirty_ = !resolveQueue_.empty() || !rebuildQueue_.empty();
}

void PhysicsWorld::AddToWorld(PhysicsBody* b) {
    if (b->inWorld) return;
    const int group = PhysicsBody::GroupOf(b->kind);
    // With mask 0 the object stays in the world but fails the overlap filter against every other
    // one.
    const int mask = b->detectCollisions ? PhysicsBody::MaskOf(b->kind) : 0;
    // The object is stored as its base class, and kind alone tells whether it is a btRigidBody, so
    // the two must agree.
    if (b->kind == PhysicsBody::Kind::Dynamic || b->kind == PhysicsBody::Kind::Kinematic)
        bt_->world->addRigidBody(static_cast<btRigidBody*>(b->object.get()), group, mask);
    else
        bt_->world->addCollisionObject(b->object.get(), group, mask);
    b->inWorld = true;
    ++placements_;
}

void PhysicsWorld::RemoveFromWorld(PhysicsBody* b) {
    if (!b || !b->inWorld) return;
    if (b->kind == PhysicsBody::Kind::Dynamic || b->kind == PhysicsBody::Kind::Kinematic)
        bt_->world->removeRigidBody(static_cast<btRigidBody*>(b->object.get()));
    else
        bt_->world->removeCollisionObject(b->object.get());
    b->inWorld = false;
    ++placements_;
}

// Leaving and entering again discards the object's pairs, so nothing found with its former shape
// or settings lingers.
void PhysicsWorld::ReAdd(PhysicsBody* b) {
    if (!b->inWorld) return;
    RemoveFromWorld(b);
    AddToWorld(b);
}

bool PhysicsWorld::ColliderChanged(const Collider* c) {
    if (!c->placed_ || c->queued_) return false;
    // The parameters are written first and read back last, one by one, as
    // they were stored: a wide load right after the four narrow stores
    // would wait for them to drain.
    float params[4];
    c->ShapeParameters(params);
    if (c->isTrigger != c->placedTrigger_ || c->gameObject()->transform()->version() != c->seenVersion_) return true;
    if (!(c->center == c->shapeCenter_)) return true;
    // Bits are compared, as memcmp does in SyncCollider, so both give the same answer: a NaN
    // equals itself, and 0 differs from -0.
    auto differs = [&](int i) { return std::bit_cast<uint32_t>(params[i]) != std::bit_cast<uint32_t>(c->shapeParams_[i]); };
    return differs(0) || differs(1) || differs(2) || differs(3);
}

void PhysicsWorld::SyncCollider(Collider* c) {
    // The switch calls for another kind of Bullet object, so nothing is pushed here and Flush
    // places the collider anew.
    if (c->isTrigger != c->placedTrigger_) {
        QueueResolve(c);
        return;
    }
    const uint64_t v = c->transform()->version();
    const bool moved = v != c->seenVersion_;
    float params[4];
    c->ShapeParameters(params);
    const bool reshaped = std::memcmp(params, c->shapeParams_, sizeof params) != 0 || !(c->center == c->shapeCenter_);
    // Stored before the exits below, so a move too small to pass on is not examined again every
    // step.
    c->seenVersion_ = v;
    // A move may come from a new parent, so the owner is looked up again.
    if (moved && NearestRigidbody(c) != c->owner_) {
        QueueResolve(c);
        return;
    }
    const bool rescaled = moved && !(LossyAbs(c->transform()) == c->shapeScale_);
    if (Rigidbody* rb = c->owner_) {
        if (reshaped || rescaled) {
            // The whole body is queued, and the second Flush in SyncTransforms builds it within
            // the same step.
            QueueRebuild(rb);
            return;
        }
        // Moved against its body: take the new offset.
        Vector3 p;
        Quaternion q;
        ColliderWorldPose(c, p, q);
        // The offset is the world pose with the body's pose undone. For an unturned body at (10,
        // 0, 0) and a collider at (12, 1, 0), lp is (2, 1, 0).
        const Quaternion inv = Quaternion::Inverse(rb->transform()->rotation());
        const Vector3 lp = inv * (p - rb->transform()->position());
        const Quaternion lq = (inv * q).normalized();
        // A collider that moved along with its body lands here, with only rounding between the two
        // offsets. The absolute value is needed because q and -q are the same rotation.
        if (Vector3::Distance(lp, c->localPosition_) < 1e-5f && std::fabs(Quaternion::Dot(lq, c->localRotation_)) > 0.999999f)
            return;
        c->localPosition_ = lp;
        c->localRotation_ = lq;
        if (c->ownBody_) {
            rb->ridersPlaced_ = false;  // a riding trigger takes it in UpdateRidingTriggers
            return;
        }
        for (int i = 0; i < rb->body_->compound->getNumChildShapes(); ++i)
            if (rb->body_->ColliderAt(i) == c) {
                // The compound is built around bodyCom_, while lp counts from the body's origin.
                // With lp (2, 1, 0) and bodyCom_ (0.5, 0, 0) the child goes to (1.5, 1, 0).
                const btTransform toCom(btQuaternion::getIdentity(), -ToBt(rb->bodyCom_));
                rb->body_->compound->updateChildTransform(i, toCom * ToBt(lp, lq));
            }
        return;
    }
    PhysicsBody* b = c->ownBody_.get();
    if (reshaped || rescaled) {
        BuildShape(c);
        b->object->setCollisionShape(c->shape_.get());
        ReAdd(b);
    }
    Vector3 p;
    Quaternion q;
    ColliderWorldPose(c, p, q);
    b->object->setWorldTransform(ToBt(p, q));
    // Static objects sleep and forced updates are off, so Bullet would leave this box at the old
    // place.
    if (b->inWorld) bt_->world->updateSingleAabb(b->object.get());
    ++placements_;
}

void PhysicsWorld::SyncTransforms() {
    // Every collider needs its owner and object settled before it is compared with its transform.
    Flush();
    for (Rigidbody* rb : bodies_) SyncBody(rb);
    // Most colliders neither moved nor changed since the last step: only the
    // check, kept small, runs for them.
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (ColliderChanged(colliders_[i])) SyncCollider(colliders_[i]);
    Flush();
    // Riding triggers come last, because their bodies may have just been moved or rebuilt.
    for (Rigidbody* rb : bodies_) UpdateRidingTriggers(rb);
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0) return;
    SyncTransforms();
    const btVector3 g = ToBt(Physics::gravity);
    if (g.x() != gravityApplied_[0] || g.y() != gravityApplied_[1] || g.z() != gravityApplied_[2]) {
        // The world only passes it to awake bodies; sleeping ones need it too.
        bt_->world->setGravity(g);
        for (Rigidbody* rb : bodies_)
            if (rb->applied_.useGravity) rb->bulletBody()->setGravity(g);
        gravityApplied_[0] = g.x();
        gravityApplied_[1] = g.y();
        gravityApplied_[2] = g.z();
    }
    // With zero substeps Bullet takes dt as one single step and does not split it or carry a
    // remainder over.
    bt_->world->stepSimulation(dt, 0, dt);
    WriteBack();
    for (Rigidbody* rb : bodies_) UpdateRidingTriggers(rb);
    RefreshAabbs();
    // Messages go out last, so handlers see the poses and boxes of this step.
    contacts_->Collect(bt_->dispatcher.get());
    contacts_->Dispatch();
}

void PhysicsWorld::RefreshAabbs() {
    // Queries until the next step see the bodies where they now are: Bullet's
    // updateAabbs, less the triggers riding on bodies, which were just placed
    // with theirs.
    btDiscreteDynamicsWorld* world = bt_->world.get();
    const bool all = world->getForceUpdateAllAabbs();
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        // A sleeping object has not been moved by the simulation, so its box still fits.
        if (!all && !o->isActive()) continue;
        const PhysicsBody* b = PhysicsBody::Of(o);
        if (b && b->kind == PhysicsBody::Kind::TriggerBody && b->rigidbody && b->rigidbody->built_ &&
            b->rigidbody->index_ >= 0)
            continue;
        world->updateSingleAabb(o);
    }
}

void PhysicsWorld::Rebuild() {
    Flush();
    // Constraints and actions may refer to bodies, so they leave first and come back last. Clear
    // would also refuse while a constraint remains.
    for (auto& [c, d] : constraints_) bt_->world->removeConstraint(c);
    for (btActionInterface* a : actions_) bt_->world->removeAction(a);
    std::vector<PhysicsBody*> live;
    for (Rigidbody* rb : bodies_)
        if (rb->body_->inWorld) live.push_back(rb->body_.get());
    for (Collider* c : colliders_)
        if (c->ownBody_ && c->ownBody_->inWorld) live.push_back(c->ownBody_.get());
    for (PhysicsBody* b : live) RemoveFromWorld(b);
    if (!bt_->Clear()) bt_ = std::make_unique<Bullet>();
    // Both Clear and a new Bullet have set the current gravity, so it is recorded as applied.
    const btVector3 g = ToBt(Physics::gravity);
    gravityApplied_[0] = g.x();
    gravityApplied_[1] = g.y();
    gravityApplied_[2] = g.z();
    // Same order as they first came in, so pairs line up as on a fresh start.
    std::sort(live.begin(), live.end(), [](const PhysicsBody* x, const PhysicsBody* y) {
        const Collider* cx = x->ColliderAt(0);
        // Bodies sort by the id of their rigid body, and triggers and static colliders by that of
        // the collider. The registration lists cannot give this order, because removal moves their
        // last entry into the gap.
        const int ix = x->rigidbody && !x->isTrigger() ? x->rigidbody->GetInstanceID() : (cx ? cx->GetInstanceID() : 0);
        const Collider* cy = y->ColliderAt(0);
        const int iy = y->rigidbody && !y->isTrigger() ? y->rigidbody->GetInstanceID() : (cy ? cy->GetInstanceID() : 0);
        return ix < iy;
    });
    for (PhysicsBody* b : live) AddToWorld(b);
    for (btActionInterface* a : actions_) bt_->world->addAction(a);
    for (auto& [c, d] : constraints_) bt_->world->addConstraint(c, d);
}

void PhysicsWorld::ClearContacts() { contacts_->Clear(); }

// Defined here because the types behind bt_ and contacts_ are incomplete in the header, and
// unique_ptr needs them complete to delete them.
PhysicsWorld::~PhysicsWorld() = default;

}  // namespace platform
