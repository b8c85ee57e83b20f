// The ray caster for the wheels of one vehicle body (a btVehicleRaycaster
// for btRaycastVehicle). It never hits the body itself nor any trigger, so
// that a trigger volume never carries a car, and only the layers of its mask.
// It fetches the world on every cast, so it survives world rebuilds.
#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include "platform/core/Object.h"
#include "platform/physics/Physics.h"

namespace platform {

class Collider;
class Rigidbody;

class WheelRaycaster : public btVehicleRaycaster {
public:
    explicit WheelRaycaster(Rigidbody* self, int layerMask = Physics::DefaultRaycastLayers);

    // Returns the Bullet object hit (or null) and fills `result`.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

    int layerMask;
    // The collider of the last hit; valid until the world changes.
    Collider* lastCollider() const { return last_; }

private:
    Ref<Rigidbody> self_;
    Collider* last_ = nullptr;
};

}  // namespace platform
