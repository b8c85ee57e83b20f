// Hit-tests the graphics of its canvas: active, enabled raycast targets not
// under a CanvasGroup that stops raycasts, inside every mask above them,
// topmost (drawn last) first. Lives on the canvas object.
#pragma once

#include "platform/core/Reflect.h"
#include "platform/ui/BaseRaycaster.h"

namespace platform {

class Canvas;

class GraphicRaycaster : public BaseRaycaster {
public:
    CARPARK_REFLECT(GraphicRaycaster);
    void Raycast(const PointerEventData& eventData,
                 std::vector<RaycastResult>& resultAppendList) override;
    Camera* eventCamera() const override;
    Tier tier() const override;
    bool SortsBefore(const BaseRaycaster& other) const override;
    Canvas* canvas() const;
};

}  // namespace platform
