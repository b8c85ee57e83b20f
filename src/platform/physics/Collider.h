// Base of the 3D colliders. A collider belongs to the nearest Rigidbody in
// its object or parents (one compound body per rigid body); without one it
// is static, and moves as a static collider when its transform moves.
// A trigger reports overlaps instead of pushing back.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btCollisionShape;

namespace platform {

class PhysicsWorld;
class Rigidbody;
struct PhysicsBody;

class Collider : public Behaviour {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    // Offset of the shape in the collider's own space (scaled with it).
    Vector3 center;

    // The rigid body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape as placed now.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape at this world scale, centred on the collider's origin.
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const = 0;
    // The numbers CreateShape depends on besides scale, so that the world can
    // tell when a shape needs making again.
    virtual void ShapeParameters(float out[4]) const = 0;
    // Volume of the shape at this scale; spreads a body's mass over its colliders.
    virtual float Volume(Vector3 scale) const = 0;

private:
    friend class PhysicsWorld;
    friend class PhysicsContacts;

    Rigidbody* owner_ = nullptr;                // rigid body holding the collider, if placed on one
    PhysicsBody* body_ = nullptr;               // the Bullet object the shape sits in
    std::unique_ptr<PhysicsBody> ownBody_;      // static and trigger colliders have their own
    std::unique_ptr<btCollisionShape> shape_;
    int index_ = -1;                            // slot in the world's collider list, -1 when not in it
    bool placed_ = false;
    bool queued_ = false;
    bool placedTrigger_ = false;
    uint64_t seenVersion_ = 0;
    Vector3 shapeScale_;
    Vector3 shapeCenter_;
    float shapeParams_[4] = {};
    // Pose relative to the owner's transform (rigid body colliders).
    Vector3 localPosition_;
    Quaternion localRotation_;
};

}  // namespace platform
