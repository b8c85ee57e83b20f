#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

Shape2D CircleCollider2D::WorldShape() const {
    const Transform* t = transform();
    Shape2D s;
    s.kind = Shape2D::Kind::Circle;
    const Vector3 c = t->TransformPoint(Vector3(offset.x, offset.y, 0));
    s.center = Vector2(c.x, c.y);
    const Vector3 scale = t->lossyScale();
    s.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return s;
}

}  // namespace platform
