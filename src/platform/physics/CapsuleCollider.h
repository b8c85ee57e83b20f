// A capsule collider along one local axis (direction 0 = X, 1 = Y, 2 = Z);
// `height` is the full length including both caps.
#pragma once

#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
public:
    CARPARK_REFLECT(CapsuleCollider);
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    void ShapeParameters(float out[4]) const override;
    float Volume(Vector3 scale) const override;
};

}  // namespace platform
