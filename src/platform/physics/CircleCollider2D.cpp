/*
 * Builds the circle's world shape afresh from the transform on each call, caching nothing.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace platform {

Shape2D CircleCollider2D::WorldShape() const {
    const Transform* t = transform();
    Shape2D s;
    s.kind = Shape2D::Kind::Circle;
    s.center = WorldCenter();
    const Vector3 scale = t->lossyScale();
    // Magnitudes keep the radius non-negative on mirrored objects: 0.5 at scale (-3, 2) gives 1.5.
    s.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return s;
}

void CircleCollider2D::Reflect(ComponentBuilder<CircleCollider2D>& r) {
    r.FIELD(isTrigger);
    r.FIELD(offset);
    r.FIELD(radius);
}

}  // namespace platform
