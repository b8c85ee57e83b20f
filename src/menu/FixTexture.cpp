#include "menu/FixTexture.h"

void FixTexture::ChangeVehicle(int VehIndex) {
    if (VehIndex < 0 || VehIndex >= static_cast<int>(MainTexture.size())) return;
    const std::shared_ptr<platform::Texture>& texture = MainTexture[static_cast<size_t>(VehIndex)];
    for (const auto& mat : allMats)
        if (mat) mat->SetMainTexture(texture);
}
