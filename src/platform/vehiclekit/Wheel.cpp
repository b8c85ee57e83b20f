/*
 * Exposes a wheel's tunable values and its model reference to reflection; the read-outs and the
 * data CarController keeps are left out.
 */
#include "platform/vehiclekit/Wheel.h"

#include "platform/core/Reflection.h"

namespace platform {

void Wheel::Reflect(platform::ComponentBuilder<Wheel>& r) {
    r.FIELD(radius);
    r.FIELD(suspensionDistance);
    r.FIELD(suspensionSpring);
    r.FIELD(suspensionDamper);
    r.FIELD(grip);
    r.FIELD(canPower);
    r.FIELD(canSteer);
    r.FIELD(canBrake);
    r.FIELD(canHandbrake);
    r.FIELD(axle);
    r.FIELD(camber);
    r.FIELD(wheelModel);
}

}  // namespace platform
