// Base of the 2D colliders: a shape in the object's XY plane, offset from
// its origin. It moves with the nearest Rigidbody2D in its object or
// parents; without one it is static. A trigger reports overlaps only.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Shape2D.h"

namespace platform {

class Rigidbody2D;

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool isTrigger = false;
    Vector2 offset;

    Rigidbody2D* attachedRigidbody() const;
    Bounds bounds() const;
    bool OverlapPoint(Vector2 point) const;

    void OnEnable() override;
    void OnDisable() override;

    // Engine side: the shape as placed now, in world space.
    virtual Shape2D WorldShape() const = 0;

protected:
    // The object's X axis in the plane and the Y axis at a right angle to it.
    static void PlaneAxes(const Transform* t, Vector2& ax, Vector2& ay);
    // Where `offset` lies in the plane, in world space.
    Vector2 WorldCenter() const;

private:
    friend class PhysicsWorld2D;
    int index_ = -1;  // slot in the 2D world's list, -1 when not in it
};

}  // namespace platform
