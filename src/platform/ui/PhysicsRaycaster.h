// Finds the nearest 3D collider under a pointer for the event system, along
// the ray through its camera, within the camera's clip range. Lives on a
// camera.
#pragma once

#include "platform/core/Reflect.h"
#include "platform/ui/BaseRaycaster.h"

namespace platform {

class PhysicsRaycaster : public BaseRaycaster {
public:
    CARPARK_REFLECT(PhysicsRaycaster);
    // Layers that take pointer events (also limited by the camera's culling mask).
    int eventMask = ~0;

    void Raycast(const PointerEventData& eventData,
                 std::vector<RaycastResult>& resultAppendList) override;
    Camera* eventCamera() const override;
    Tier tier() const override { return Tier::Physics3D; }
};

}  // namespace platform
