// The ray gauge of a fifth-wheel bay: every physics step, rays of growing
// length from RightCube along its right axis; the first length that hits
// sets the fill (1 m -> 1.0 down to 5.5 m -> 0.1). Nothing within 5.5 m
// keeps the last fill.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

class FifthParking : public platform::Behaviour {
public:
    CARPARK_REFLECT(FifthParking);
    platform::Ref<platform::Transform> RightCube;
    bool startTimer = false;
    platform::Ref<platform::GameObject> ParkingImage;
    platform::Ref<platform::Image> ParkingBarFill;

    // The fill for an obstacle `distance` away along the ray, or none past 5.5.
    static std::optional<float> FillFor(float distance);

    void Start() override;
    void FixedUpdate() override;
};
