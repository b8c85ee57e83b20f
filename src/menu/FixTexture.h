// Puts the texture of the displayed vehicle on the showroom's shared
// materials (the garage floor and walls pick up the vehicle's look).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

class FixTexture : public platform::Behaviour {
public:
    CARPARK_REFLECT(FixTexture);
    std::vector<std::shared_ptr<platform::Material>> allMats;
    // One per vehicle index.
    std::vector<std::shared_ptr<platform::Texture>> MainTexture;

    void ChangeVehicle(int VehIndex);
};
