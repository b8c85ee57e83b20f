// Something the event system asks what lies under a pointer. Raycasters run
// in tiers: screen-space UI, world-space UI, 2D colliders, 3D colliders; the
// first hit of the first tier that has one is what the pointer is over.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class Camera;

class BaseRaycaster : public Behaviour {
public:
    enum class Tier { ScreenUI, WorldUI, Physics2D, Physics3D };

    // Appends what lies under the pointer, nearest or topmost first.
    virtual void Raycast(const PointerEventData& eventData,
                         std::vector<RaycastResult>& resultAppendList) = 0;
    virtual Camera* eventCamera() const = 0;
    virtual Tier tier() const = 0;
    // Order within a tier: true when this raycaster's hits come first.
    virtual bool SortsBefore(const BaseRaycaster& other) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
