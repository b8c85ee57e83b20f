// A 2D circle collider; the larger of the object's X and Y scales scales the radius.
#pragma once

#include "platform/core/Reflect.h"
#include "platform/physics/Collider2D.h"

namespace platform {

class CircleCollider2D : public Collider2D {
public:
    CARPARK_REFLECT(CircleCollider2D);
    float radius = 0.5f;
    Shape2D WorldShape() const override;
};

}  // namespace platform
