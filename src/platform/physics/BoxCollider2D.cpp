/*
 * Computes a 2D box's world shape from the transform afresh on each call, so it follows the
 * object's current pose and scale.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace platform {

Shape2D BoxCollider2D::WorldShape() const {
    const Transform* t = transform();
    Shape2D s;
    s.kind = Shape2D::Kind::Box;
    s.center = WorldCenter();
    PlaneAxes(t, s.axisX, s.axisY);
    const Vector3 scale = t->lossyScale();
    // Half sizes stay positive when mirrored: size 2 at scale -1.5 gives 1.5.
    s.half = Vector2(std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f);
    return s;
}

void BoxCollider2D::Reflect(ComponentBuilder<BoxCollider2D>& r) {
    r.FIELD(isTrigger);
    r.FIELD(offset);
    r.FIELD(size);
}

}  // namespace platform
