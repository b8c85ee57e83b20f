// A running light along a wall: every 0.4 s the next material of the list is
// lit ("_Intensity" 4) and all others dark (0), wrapping after the last.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

class BattiyanJalayeRakhdi : public platform::Behaviour {
public:
    CARPARK_REFLECT(BattiyanJalayeRakhdi);
    static constexpr float kStep = 0.4f;
    static constexpr float kLit = 4.0f;
    std::vector<std::shared_ptr<platform::Material>> WallClipsMats;
    int counter = 0;

    void Start() override;
    void LightNext();
};
