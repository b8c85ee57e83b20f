// Scene-wide lighting and fog.
#pragma once

#include <memory>

#include "platform/core/Math.h"

namespace platform {

class Material;

enum class FogMode { Linear = 1, Exponential, ExponentialSquared };

// The state is static, so a value set for one scene stays until it is overwritten or Reset runs.
class RenderSettings {
public:
    static inline bool fog = false;
    static inline Color fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
    static inline Color ambientLight = Color(0.212f, 0.227f, 0.259f, 1.0f);
    static inline float ambientIntensity = 1.0f;
    static inline std::shared_ptr<Material> skybox;

    // Repeats the initial values above by hand, so a default changed here must be changed in its
    // body too.
    static void Reset();
};

}  // namespace platform
