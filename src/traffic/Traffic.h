// A traffic car moved by the AI behaviour rig found on `AI` (the rig's body
// is this car). Its forward sensors switch the rig off while the player, a
// trailer, an obstacle or other traffic is ahead; its wheels spin while it
// drives; lying on its side for more than a second in all, it is set
// upright and lifted clear.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Traffic : public platform::Behaviour {
public:
    CARPARK_REFLECT(Traffic);

    platform::Ref<platform::Transform> AI;
    std::vector<platform::Ref<platform::Transform>> raycastPoint;
    std::vector<platform::Ref<platform::Transform>> WheelArrays;
    float WheelSpeed = 360.0f;
    float resetTime = 0.0f;

    static constexpr float kSensorLength = 10.0f;

    void Start() override;
    void Update() override;

private:
    void SetWheels(bool spinning);
};
