// A box collider: `size` in the collider's space, around `center`.
#pragma once

#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    CARPARK_REFLECT(BoxCollider);
    Vector3 size{1, 1, 1};

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    void ShapeParameters(float out[4]) const override;
    float Volume(Vector3 scale) const override;
};

}  // namespace platform
