// Clips everything under it to its rect, for drawing and for hit tests
// (a list scrolled out of its viewport cannot be tapped). The mask's own
// graphic is drawn only when showMaskGraphic is set.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class Mask : public Behaviour {
public:
    CARPARK_REFLECT(Mask);
    bool showMaskGraphic = true;

protected:
    void OnAttached() override;
};

}  // namespace platform
