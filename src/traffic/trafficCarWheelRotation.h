// Turns the four wheels of a path car about their own x axes by `speed`
// degrees every physics step.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class trafficCarWheelRotation : public platform::Behaviour {
public:
    CARPARK_REFLECT(trafficCarWheelRotation);

    std::vector<platform::Ref<platform::Transform>> wheels;
    float speed = 10.0f;

    void FixedUpdate() override;
};
