// Bullet's ray-cast vehicle as the car's physics action, stepped inside the
// world step. It rests while the chassis cannot take impulses: kinematic,
// asleep, or out of the world (its object inactive); Bullet's own update
// would divide by the zero mass of a kinematic body or keep pushing a
// sleeping one that gravity no longer pulls.
#pragma once

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/core/Object.h"

namespace platform {

class Rigidbody;

class RaycastVehicle : public btRaycastVehicle {
public:
    // `chassis` must have its Bullet body; the vehicle rests for good once
    // the component is gone (its Bullet body goes with it).
    RaycastVehicle(const btVehicleTuning& tuning, Rigidbody* chassis,
                   btVehicleRaycaster* raycaster);

    void updateAction(btCollisionWorld* world, btScalar step) override;
    // True while the chassis takes part in the simulation.
    bool CanSimulate() const;
    // Steps actually simulated since creation.
    long steps() const { return steps_; }

private:
    Ref<Rigidbody> chassis_;
    long steps_ = 0;
};

}  // namespace platform
