#include "platform/ui/BaseRaycaster.h"

#include "platform/render/Camera.h"
#include "platform/ui/UiRegistry.h"

namespace platform {

bool BaseRaycaster::SortsBefore(const BaseRaycaster& other) const {
    // Physics raycasters: the camera drawn last (highest depth) is in front.
    const Camera* a = eventCamera();
    const Camera* b = other.eventCamera();
    const float da = a ? a->depth : 0.0f;
    const float db = b ? b->depth : 0.0f;
    return da > db;
}

void BaseRaycaster::OnEnable() {
    UiRegistry::Add(UiRegistry::raycasters, this);
}

void BaseRaycaster::OnDisable() {
    UiRegistry::Remove(UiRegistry::raycasters, this);
}

}  // namespace platform
