/*
 * Puts the static lighting and fog values back to the defaults their declarations start with, and
 * drops the shared skybox material.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/Material.h"

namespace platform {

void RenderSettings::Reset() {
    fog = false;
    fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    fogMode = FogMode::ExponentialSquared;
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    ambientLight = Color(0.212f, 0.227f, 0.259f, 1.0f);
    ambientIntensity = 1.0f;
    skybox.reset();
}

}  // namespace platform
