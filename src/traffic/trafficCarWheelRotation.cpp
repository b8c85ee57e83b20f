/*
 * Adds a fixed turn per physics step, whatever the car's speed; at a 0.02 s step, 10 degrees makes
 * 500 a second.
 */
#include "traffic/trafficCarWheelRotation.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

using namespace platform;

void trafficCarWheelRotation::FixedUpdate() {
    for (const auto& w : wheels)
        if (w) w->Rotate(Vector3::right(), speed);
}

void trafficCarWheelRotation::Reflect(ComponentBuilder<trafficCarWheelRotation>& r) {
    r.FIELD(wheels);
    r.FIELD(speed);
}
