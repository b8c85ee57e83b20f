// A 2D box collider of `size` around `offset`, turning with the object about Z.
#pragma once

#include "platform/core/Reflect.h"
#include "platform/physics/Collider2D.h"

namespace platform {

class BoxCollider2D : public Collider2D {
public:
    CARPARK_REFLECT(BoxCollider2D);
    Vector2 size{1, 1};
    Shape2D WorldShape() const override;
};

}  // namespace platform
