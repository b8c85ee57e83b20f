/*
 * Keeps a 2D collider listed in the 2D world while enabled, and answers from the current
 * transform. Box and point tests both go through the subclass's WorldShape.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

Collider2D::~Collider2D() {
    if (index_ >= 0) PhysicsWorld2D::Get()->RemoveCollider(this);
}

void Collider2D::OnEnable() { PhysicsWorld2D::Get()->AddCollider(this); }
void Collider2D::OnDisable() { PhysicsWorld2D::Get()->RemoveCollider(this); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!gameObject()) return nullptr;
    // A disabled or inactive body is skipped, and the search goes on up the parents.
    for (const Transform* t = transform(); t; t = t->parent())
        if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds Collider2D::bounds() const {
    const Shape2D s = WorldShape();
    const Vector2 mn = s.Min(), mx = s.Max();
    const float z = transform()->position().z;
    return Bounds(Vector3((mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f, z), Vector3(mx.x - mn.x, mx.y - mn.y, 0));
}

bool Collider2D::OverlapPoint(Vector2 point) const { return WorldShape().Contains(point); }

Vector2 Collider2D::WorldCenter() const {
    const Vector3 c = transform()->TransformPoint(Vector3(offset.x, offset.y, 0));
    return Vector2(c.x, c.y);
}

void Collider2D::PlaneAxes(const Transform* t, Vector2& ax, Vector2& ay) {
    const Vector3 x = t->rotation() * Vector3::right();
    const Vector3 y = t->rotation() * Vector3::up();
    const Vector2 px(x.x, x.y), py(y.x, y.y);
    // An X axis pointing almost straight along Z has no usable direction in the plane, so world X
    // stands in.
    ax = px.sqrMagnitude() > 1e-12f ? px.normalized() : Vector2(1, 0);
    // Turned half round Y, ax is (-1, 0) and this gives (0, -1), which the check below flips to
    // (0, 1).
    ay = Vector2(-ax.y, ax.x);
    // Keep a mirrored object's Y on its side.
    if (Vector2::Dot(ay, py) < 0) ay = -ay;
}

}  // namespace platform
