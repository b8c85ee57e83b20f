// The wheels' ray caster (a btVehicleRaycaster for btRaycastVehicle). It
// never hits the car itself nor any trigger, so that a trigger volume never
// carries a car, and only the layers of its mask; it fetches the world on
// every cast, so it survives world rebuilds. It finds ground more exactly
// than the engine's scene queries. Bullet's ray tests against
// convex shapes iterate to a tolerance that grows with the shape: on a flat
// box of 500 m the default test strays by centimetres, on one of 1 km even
// its GJK test misses now and then, and a car on such a ground bobs, sinks
// and loses its wheels. Boxes, which levels are built of, are therefore
// hit exactly here (ray against the oriented box); other shapes go through
// Bullet's GJK test.
#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/Physics.h"

class btCollisionObject;

namespace platform {

class Rigidbody;

class VehicleRaycaster : public btVehicleRaycaster {
public:
    explicit VehicleRaycaster(Rigidbody* self, int layerMask = Physics::DefaultRaycastLayers);

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

    int layerMask;

private:
    Ref<Rigidbody> self_;
    std::vector<const btCollisionObject*> boxes_;  // reused between casts
};

}  // namespace platform
