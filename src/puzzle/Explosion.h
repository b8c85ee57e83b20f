// Pushes a 2D body away from where the first finger touches down, harder the
// nearer the touch.
#pragma once

#include "platform/core/Component.h"

namespace Velkor_slidebox {

class Explosion : public platform::Behaviour {
public:
    CARPARK_REFLECT(Explosion);
    float Power = 1.0f;
    float Radius = 1.0f;

    void FixedUpdate() override;
};

}  // namespace Velkor_slidebox
