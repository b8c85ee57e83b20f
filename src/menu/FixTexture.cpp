/*
 * Looks up one texture by vehicle index and sets it on every assigned material.
 */
#include "menu/FixTexture.h"

#include "platform/core/Reflection.h"

void FixTexture::ChangeVehicle(int VehIndex) {
    // An index outside the list leaves the materials as they were.
    if (VehIndex < 0 || VehIndex >= static_cast<int>(MainTexture.size())) return;
    const std::shared_ptr<platform::Texture>& texture = MainTexture[static_cast<size_t>(VehIndex)];
    for (const auto& mat : allMats)
        if (mat) mat->SetMainTexture(texture);
}

void FixTexture::Reflect(platform::ComponentBuilder<FixTexture>& r) {
    r.FIELD(allMats);
    r.FIELD(MainTexture);
    r.METHOD(ChangeVehicle);
}
