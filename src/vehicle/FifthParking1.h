// The distance gauge of a fifth-wheel bay (a trigger volume): once the car
// is in the volume with its fifth wheel down, the fill shows how much of the
// distance from the car's mid-point marker to the target has been covered:
// fill_value * (maxDistance - currentDistance + minimumDistance) / maxDistance.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"

class FifthParking1 : public platform::Behaviour {
public:
    CARPARK_REFLECT(FifthParking1);
    platform::Ref<platform::Transform> thisTransform;
    platform::Ref<platform::Transform> otherTransform;
    platform::Ref<platform::GameObject> ParkingImage;
    platform::Ref<platform::Image> parkingSign;
    bool startTimer = false;
    float fill_value = 1.0f;
    float maxDistance = 0.0f;
    float minimumDistance = 0.0f;
    float currentDistance = 0.0f;

    void Start() override;
    void Update() override;
    void OnTriggerStay(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;
    void FindMidPoint();

private:
    float Distance() const;
};
