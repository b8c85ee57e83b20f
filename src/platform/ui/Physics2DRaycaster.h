// Finds 2D colliders under a pointer for the event system: the screen point
// is carried through its camera onto the z = 0 plane (the 2D world's plane)
// and the colliders there are the hits, lowest z first. Lives on a camera.
#pragma once

#include "platform/core/Reflect.h"
#include "platform/ui/BaseRaycaster.h"

namespace platform {

class Physics2DRaycaster : public BaseRaycaster {
public:
    CARPARK_REFLECT(Physics2DRaycaster);
    // Layers that take pointer events (also limited by the camera's culling mask).
    int eventMask = ~0;

    void Raycast(const PointerEventData& eventData,
                 std::vector<RaycastResult>& resultAppendList) override;
    Camera* eventCamera() const override;
    Tier tier() const override { return Tier::Physics2D; }
};

}  // namespace platform
