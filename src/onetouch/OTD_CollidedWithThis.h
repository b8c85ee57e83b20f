// Added to an obstacle the player hit: from then on its renderer swaps
// between its own material and the hit material once a second, as long as
// the object lives.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

class OTD_CollidedWithThis : public platform::Behaviour {
public:
    CARPARK_REFLECT(OTD_CollidedWithThis);
    std::shared_ptr<platform::Material> oldMat;
    std::shared_ptr<platform::Material> newMat;
    platform::Ref<platform::MeshRenderer> thisMeshRend;

    // Starts blinking (at once, then every second) between the object's
    // material and `material`.
    void HitThis(std::shared_ptr<platform::Material> material);
    void Swap();
};
