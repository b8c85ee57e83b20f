// Marks a camera that draws lens flares. No state: its presence is the setting.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class FlareLayer : public Behaviour {
    CARPARK_REFLECT(FlareLayer);
};

}  // namespace platform
