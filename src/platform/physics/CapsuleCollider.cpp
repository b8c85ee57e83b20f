/*
 * Turns a capsule collider's radius, height and direction into a Bullet capsule. Measure applies
 * the scale for both CreateShape and Volume, so the two agree.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"

namespace platform {

namespace {

struct Dimensions {
    float radius;
    float cylinder;  // length of the straight part
    int axis;
};

// The radius takes the larger scale across the axis, the height the scale along it. Radius 0.5 and
// height 2 along y at scale (1, 2, 3) give radius 1.5, total height 4 and a straight part of 1.
Dimensions Measure(float radius, float height, int direction, Vector3 s) {
    const int axis = std::clamp(direction, 0, 2);
    const float across = axis == 0 ? std::max(std::fabs(s.y), std::fabs(s.z))
                       : axis == 1 ? std::max(std::fabs(s.x), std::fabs(s.z))
                                   : std::max(std::fabs(s.x), std::fabs(s.y));
    const float r = std::max(std::fabs(radius) * across, 0.0005f);
    const float h = std::fabs(height * s[axis]);
    // A height below two radii leaves no straight part: the capsule becomes a sphere.
    return {r, std::max(0.0f, h - 2.0f * r), axis};
}

}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) const {
    const Dimensions d = Measure(radius, height, direction, scale);
    // Bullet has one class per axis, the plain one standing along y; each takes the straight part
    // without the caps.
    if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(d.radius, d.cylinder);
    if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, d.cylinder);
    return std::make_unique<btCapsuleShape>(d.radius, d.cylinder);
}

void CapsuleCollider::ShapeParameters(float out[4]) const {
    out[0] = radius;
    out[1] = height;
    out[2] = static_cast<float>(direction);
    out[3] = 0;
}

float CapsuleCollider::Volume(Vector3 scale) const {
    const Dimensions d = Measure(radius, height, direction, scale);
    return Mathf::PI * d.radius * d.radius * (d.cylinder + 4.0f / 3.0f * d.radius);
}

void CapsuleCollider::Reflect(ComponentBuilder<CapsuleCollider>& r) {
    r.FIELD(isTrigger);
    r.FIELD(center);
    r.FIELD(radius);
    r.FIELD(height);
    r.FIELD(direction);
}

}  // namespace platform
