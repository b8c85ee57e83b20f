// Per-camera sky: a camera clearing to Skybox with this component draws its
// material instead of RenderSettings::skybox.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace platform {

class Skybox : public Behaviour {
public:
    CARPARK_REFLECT(Skybox);
    std::shared_ptr<Material> material;
};

}  // namespace platform
