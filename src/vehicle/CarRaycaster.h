// The car's side sensors: every physics step a ray from each sensor point
// along its forward axis, `_avoidDistance` long, against layer 10 only; a
// hit holds back the fifth-wheel swing toward that side.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

class CarRaycaster : public platform::Behaviour {
public:
    CARPARK_REFLECT(CarRaycaster);
    static constexpr int kObstacleLayer = 10;
    static constexpr int kLayerMask = 1 << kObstacleLayer;

    platform::Ref<platform::Transform> _raycastRightPoint;
    platform::Ref<platform::Transform> _raycastLeftPoint;
    float _avoidDistance = 0.5f;

    bool StopRightControl = false;
    bool StopLeftControl = false;
    // Set by the fifth wheel for its manoeuvre: a car driving normally casts no rays.
    bool sensing = false;

    void FixedUpdate() override;

private:
    bool Sees(const platform::Ref<platform::Transform>& point) const;
};
