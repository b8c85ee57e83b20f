// Engine side: one Bullet collision object and the colliders whose shapes it
// carries. A rigid body's object is a compound (one child per solid
// collider); static and trigger colliders each have an object of their own.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace platform {

class Collider;
class Rigidbody;

struct PhysicsBody {
    enum class Kind : uint8_t { Dynamic, Kinematic, Static, TriggerStatic, TriggerBody };

    // Collision filter groups, one bit per kind. Every object is added with an
    // explicit group and mask so that kinematic-static and trigger pairs are kept.
    static constexpr int kGroupDynamic = 1 << 0;
    static constexpr int kGroupKinematic = 1 << 1;
    static constexpr int kGroupStatic = 1 << 2;
    static constexpr int kGroupTriggerStatic = 1 << 3;
    static constexpr int kGroupTriggerBody = 1 << 4;
    static constexpr int kGroupAll = (1 << 5) - 1;

    static int GroupOf(Kind k);
    // What each kind meets: a static side never meets a static side, and a
    // kinematic body meets static things only through a trigger.
    static int MaskOf(Kind k);

    Kind kind = Kind::Static;
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> colliders;  // child index -> collider; one entry without a compound
    bool inWorld = false;
    bool detectCollisions = true;

    bool isTrigger() const { return kind == Kind::TriggerStatic || kind == Kind::TriggerBody; }
    Collider* ColliderAt(int childIndex) const {
        if (!compound) return colliders.empty() ? nullptr : colliders[0];
        if (childIndex < 0 || childIndex >= static_cast<int>(colliders.size())) return nullptr;
        return colliders[static_cast<size_t>(childIndex)];
    }
    // Our objects and shapes carry this in a user index, so that the user
    // pointer of an object someone else added is never taken for ours.
    static constexpr int kTag = 0x50687973;

    static PhysicsBody* Of(const btCollisionObject* o) {
        return o && o->getUserIndex3() == kTag ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
    }
    static Collider* ColliderOfShape(const btCollisionShape* s) {
        return s && s->getUserIndex2() == kTag ? static_cast<Collider*>(s->getUserPointer()) : nullptr;
    }
};

inline int PhysicsBody::GroupOf(Kind k) {
    switch (k) {
        case Kind::Dynamic: return kGroupDynamic;
        case Kind::Kinematic: return kGroupKinematic;
        case Kind::Static: return kGroupStatic;
        case Kind::TriggerStatic: return kGroupTriggerStatic;
        case Kind::TriggerBody: return kGroupTriggerBody;
    }
    return 0;
}

inline int PhysicsBody::MaskOf(Kind k) {
    switch (k) {
        case Kind::Dynamic: return kGroupAll;
        case Kind::Kinematic: return kGroupDynamic | kGroupTriggerStatic | kGroupTriggerBody;
        case Kind::Static: return kGroupDynamic | kGroupTriggerBody;
        case Kind::TriggerStatic: return kGroupDynamic | kGroupKinematic | kGroupTriggerBody;
        case Kind::TriggerBody: return kGroupAll;
    }
    return 0;
}

}  // namespace platform
