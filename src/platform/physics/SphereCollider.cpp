/*
 * Builds the Bullet sphere and computes its volume from the same scaled radius, so the two agree.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"

namespace platform {

namespace {
float ScaledRadius(float radius, Vector3 s) {
    return std::max(std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}), 0.0005f);
}
}  // namespace

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(radius, scale));
}

void SphereCollider::ShapeParameters(float out[4]) const {
    out[0] = radius;
    out[1] = out[2] = out[3] = 0;
}

float SphereCollider::Volume(Vector3 scale) const {
    const float r = ScaledRadius(radius, scale);
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

void SphereCollider::Reflect(ComponentBuilder<SphereCollider>& r) {
    r.FIELD(isTrigger);
    r.FIELD(center);
    r.FIELD(radius);
}

}  // namespace platform
