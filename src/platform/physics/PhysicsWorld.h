// The Bullet world behind the 3D physics components, stepped once per
// engine fixed step. Components register themselves as they are enabled;
// structure changes (a collider joining a body, a trigger switch) are applied
// in one pass before the next step or query.
//
// For the vehicle package: the world is emptied and refilled (Engine::Reset,
// a single scene load), so fetch bulletWorld() when needed and add actions
// and constraints through this class, which carries them over.
// The user pointer and user index 3 of our Bullet objects, and the user
// pointer and user index 2 of our shapes, belong to this layer.
#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/core/Math.h"

class btActionInterface;
class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;
class btTypedConstraint;
class btVector3;

namespace platform {

class Collider;
class PhysicsContacts;
class Rigidbody;
struct PhysicsBody;
struct RaycastHit;

class PhysicsWorld {
public:
    static PhysicsWorld* Get();

    btDiscreteDynamicsWorld* bulletWorld() const;
    void AddAction(btActionInterface* action);
    void RemoveAction(btActionInterface* action);
    void AddConstraint(btTypedConstraint* c, bool disableCollisionsBetweenLinkedBodies = false);
    void RemoveConstraint(btTypedConstraint* c);

    // The collider a Bullet hit names (object and compound child index), or null.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

    // One fixed step: push moved transforms and changed fields to Bullet,
    // simulate, write dynamic poses back, then send trigger and collision messages.
    void Step(float dt);
    // Applies pending structure changes; queries call it first.
    void Flush();
    // Pushes moved transforms and changed fields to Bullet without stepping.
    void SyncTransforms();
    // Writes interpolated poses of interpolating bodies (after the fixed steps).
    void Interpolate();
    // Every body taken out, the Bullet world cleared (made anew only if
    // something was left in it) and the live bodies put back in the order
    // they first came in: pairs come out as on a fresh start after a scene
    // change or reset.
    void Rebuild();

    // Filtering between two colliders: layers, ignored pairs, same body.
    bool ShouldCollide(const Collider* a, const Collider* b) const;
    void IgnoreCollision(Collider* a, Collider* b, bool ignore);
    bool GetIgnoreCollision(const Collider* a, const Collider* b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Layer matrix all on, no ignored pairs.
    void ResetFilters();
    // Forgets every pair in contact (no exit messages).
    void ClearContacts();

    // Closest hit of the segment, or false. `exclude` skips one Bullet object.
    struct RayQuery {
        int layerMask = ~0;
        bool hitTriggers = true;
        const btCollisionObject* exclude = nullptr;
        const Rigidbody* excludeBody = nullptr;  // every collider of this body
    };
    bool RayClosest(const btVector3& from, const btVector3& to, const RayQuery& q, RaycastHit& hit,
                    const btCollisionObject** hitObject = nullptr) const;

    // Counts the changes to the set of objects in the Bullet world and to the
    // boxes of the static ones (only this class moves those): the ray queries
    // keep the static boxes until it changes.
    uint64_t placementVersion() const { return placements_; }

    size_t bodyCount() const { return bodies_.size(); }
    // The enabled rigid bodies, in no order to rely on.
    const std::vector<Rigidbody*>& rigidbodies() const { return bodies_; }
    size_t colliderCount() const { return colliders_.size(); }

    // Registration, called by the components as they are enabled and disabled.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddRigidbody(Rigidbody* rb);
    void RemoveRigidbody(Rigidbody* rb);
    // A collider's owner or trigger switch may have changed.
    void QueueResolve(Collider* c);
    void QueueRebuild(Rigidbody* rb);

    // Bullet-side helpers used by the components.
    void EnsureBody(Rigidbody* rb);
    void WakeBody(Rigidbody* rb);

    ~PhysicsWorld();

private:
    PhysicsWorld();
    struct Bullet;

    Rigidbody* NearestRigidbody(const Collider* c) const;
    void Place(Collider* c, Rigidbody* rb);
    void Unplace(Collider* c);
    void BuildShape(Collider* c);
    bool ShapeStale(const Collider* c) const;
    void BuildBody(Rigidbody* rb);
    void ComputeMassProperties(Rigidbody* rb);
    void ApplySettings(Rigidbody* rb, bool force);
    void AddToWorld(PhysicsBody* b);
    void RemoveFromWorld(PhysicsBody* b);
    void ReAdd(PhysicsBody* b);
    void PlaceOwnBody(Collider* c);
    void UpdateRidingTriggers(Rigidbody* rb);
    void SyncBody(Rigidbody* rb);
    // Whether a placed collider moved, changed its shape or its trigger
    // switch since it was last pushed; SyncCollider pushes it.
    static bool ColliderChanged(const Collider* c);
    void SyncCollider(Collider* c);
    void WriteBack();
    void RefreshAabbs();
    void MarkSeen(Rigidbody* rb);
    void CleanPairsOf(PhysicsBody* b);
    void CleanAllPairs();

    std::unique_ptr<Bullet> bt_;
    std::unique_ptr<PhysicsContacts> contacts_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> resolveQueue_;
    std::vector<Rigidbody*> rebuildQueue_;
    std::vector<btActionInterface*> actions_;
    std::vector<std::pair<btTypedConstraint*, bool>> constraints_;
    // Shapes that a compound may still point at until the next rebuild.
    std::vector<std::unique_ptr<btCollisionShape>> retired_;
    std::unordered_set<uint64_t> ignoredPairs_;
    uint32_t layerCollides_[32];
    bool dirty_ = false;
    uint64_t placements_ = 0;
    float gravityApplied_[3] = {0, 0, 0};

    friend class PhysicsContacts;
};

}  // namespace platform
