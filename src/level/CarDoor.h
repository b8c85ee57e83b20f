// A car's door on its hinge: swings open to `openAngle` degrees about the
// hinge's up axis while its animator's "Open" is set, and shut again when
// it is cleared, taking `swingTime` seconds for the full swing.
#pragma once

#include "platform/core/Component.h"

class CarDoor : public platform::Behaviour {
public:
    CARPARK_REFLECT(CarDoor);
    float openAngle = 70.0f;
    float swingTime = 0.6f;

    void Update() override;

    float angle() const { return angle_; }

private:
    float angle_ = 0.0f;
};
