// A sphere collider; the largest axis of the object's scale scales the radius.
#pragma once

#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    CARPARK_REFLECT(SphereCollider);
    float radius = 0.5f;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    void ShapeParameters(float out[4]) const override;
    float Volume(Vector3 scale) const override;
};

}  // namespace platform
