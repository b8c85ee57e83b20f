/*
 * Both stop flags are written anew each physics step, and FifthWheel::Update reads them to hold
 * back a swing.
 */
#include "vehicle/CarRaycaster.h"

#include "platform/core/Reflection.h"
#include "platform/physics/Physics.h"

bool CarRaycaster::Sees(const platform::Ref<platform::Transform>& point) const {
    // An unset sensor point counts as clear.
    if (!point) return false;
    return platform::Physics::Raycast(point->position(), point->forward(), _avoidDistance, kLayerMask);
}

void CarRaycaster::FixedUpdate() {
    if (!sensing) {
        // Clearing both keeps a hit from an earlier manoeuvre from lingering while sensing is off.
        StopRightControl = StopLeftControl = false;
        return;
    }
    StopRightControl = Sees(_raycastRightPoint);
    StopLeftControl = Sees(_raycastLeftPoint);
}

void CarRaycaster::Reflect(platform::ComponentBuilder<CarRaycaster>& r) {
    r.FIELD(_raycastRightPoint);
    r.FIELD(_raycastLeftPoint);
    r.FIELD(_avoidDistance);
}
