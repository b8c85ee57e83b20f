/*
 * Turns a box collider's size and the object's scale into a Bullet box, and reports its dimensions
 * and volume.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"

namespace platform {

namespace {
// Bullet cannot work with a flat box; keep a sliver of thickness.
constexpr float kMinHalfExtent = 0.0005f;
}

// Bullet takes half extents, which must be positive even under a mirroring scale: size 2 at scale
// -3 gives 3.
std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) const {
    const btVector3 half(std::max(std::fabs(size.x * scale.x) * 0.5f, kMinHalfExtent),
                         std::max(std::fabs(size.y * scale.y) * 0.5f, kMinHalfExtent),
                         std::max(std::fabs(size.z * scale.z) * 0.5f, kMinHalfExtent));
    return std::make_unique<btBoxShape>(half);
}

void BoxCollider::ShapeParameters(float out[4]) const {
    out[0] = size.x;
    out[1] = size.y;
    out[2] = size.z;
    out[3] = 0;
}

// The minimum thickness is not applied here, so a flat box has volume 0.
float BoxCollider::Volume(Vector3 scale) const {
    return std::fabs(size.x * scale.x * size.y * scale.y * size.z * scale.z);
}

void BoxCollider::Reflect(ComponentBuilder<BoxCollider>& r) {
    r.FIELD(isTrigger);
    r.FIELD(center);
    r.FIELD(size);
}

}  // namespace platform
