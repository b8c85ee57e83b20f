// One wheel of a car: a child object of the car whose position is the top
// of the suspension (where the wheel's ray starts). The wheel hangs
// `suspensionDistance` below it with no load and rides up as the spring
// takes the car's weight. `wheelModel`, a child drawn as the tyre, is posed
// by the car every frame (travel, steering, camber, spin); the wheel object
// itself never moves.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class Transform;

enum class WheelAxle { Auto, Front, Rear };

class Wheel : public Behaviour {
public:
    CARPARK_REFLECT(Wheel);
    float radius = 0.33f;
    // Travel of the spring from no load to fully compressed, metres.
    float suspensionDistance = 0.2f;
    // Spring rate (N/m) and damper rate (N·s/m) of this wheel's suspension.
    float suspensionSpring = 35000.0f;
    float suspensionDamper = 3000.0f;
    // Tyre grip: how much of the load the tyre can turn into push or
    // cornering force before it slides.
    float grip = 1.2f;
    bool canPower = false;
    bool canSteer = false;
    bool canBrake = true;
    bool canHandbrake = false;
    // Auto: front when ahead of the car's centre of mass.
    WheelAxle axle = WheelAxle::Auto;
    // Degrees; positive tilts the top of the wheel towards the car.
    float camber = 0.0f;
    Ref<Transform> wheelModel;

    // ---- read-outs, refreshed every physics step while the car is enabled -
    bool isGrounded() const { return grounded_; }
    // 0 at no load, 1 fully compressed.
    float compression() const { return compression_; }
    // 0 while the tyre holds, towards 1 as it slides.
    float slip() const { return slip_; }
    // Turns per minute, positive rolling forward.
    float rpm() const { return rpm_; }
    bool isFront() const { return front_; }

private:
    friend class CarController;
    bool grounded_ = false;
    bool front_ = true;
    float compression_ = 0.0f;
    float slip_ = 0.0f;
    float rpm_ = 0.0f;
    float brakeSlip_ = 0.0f;  // share of the brake demand past the tyre's grip
    // Set when the car builds its wheels.
    Vector3 anchorLocal_;   // in the car's space
    Quaternion modelRest_;  // the model's rotation in the car's frame as authored
    bool modelCaptured_ = false;
    int index_ = -1;  // in the Bullet vehicle
    int skid_ = -1;   // end of the tyre mark being laid
};

}  // namespace platform
