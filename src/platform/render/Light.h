// A light source; the desktop renderer lights with the enabled ones.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"
#include "platform/core/Math.h"

namespace platform {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
public:
    CARPARK_REFLECT(Light);

    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;  // full cone angle, degrees
    LightShadows shadows = LightShadows::None;
    int cullingMask = -1;

    // Enabled lights of active objects.
    static const std::vector<Light*>& allLights();

    void OnEnable() override;
    void OnDisable() override;

private:
    EnabledList<Light>::Membership listing_;
};

}  // namespace platform
