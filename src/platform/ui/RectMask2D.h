// Clips everything under it to its rect without needing a graphic of its own.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class RectMask2D : public Behaviour {
    CARPARK_REFLECT(RectMask2D);

protected:
    void OnAttached() override;
};

}  // namespace platform
