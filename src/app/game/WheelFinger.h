// A finger on the on-screen steering wheel, as the autopilots use it: it
// grabs the wheel above its centre and turns round it towards the wanted
// input, at most a step a frame, and lets go when asked.
#pragma once

#include "platform/core/Math.h"

namespace platform {
class SteeringWheel;
}

namespace carpark {

class WheelFinger {
public:
    explicit WheelFinger(int finger) : finger_(finger) {}

    // Grabs the wheel (the first call) or turns it towards `wanted` (-1..1).
    void Turn(platform::SteeringWheel* wheel, float wanted);
    void LetGo(platform::SteeringWheel* wheel);
    bool held() const { return held_; }

private:
    platform::Vector2 At(const platform::SteeringWheel& wheel) const;

    int finger_;
    bool held_ = false;
    // Where round the centre the finger holds the wheel, degrees.
    float angle_ = 90.0f;
};

}  // namespace carpark
