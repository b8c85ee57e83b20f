// A bay sensor: while a body is inside, its red indicator shows, and the
// "IgnoreColl" bodies (the bay's soft markers) pass through the sensor's
// colliders instead of blocking the car.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

class ParkingSensor : public platform::Behaviour {
public:
    CARPARK_REFLECT(ParkingSensor);
    platform::Ref<platform::GameObject> RedIndicatorUI;
    // Taken at start.
    platform::Ref<platform::GameObject> finish;
    std::vector<platform::Ref<platform::GameObject>> ignoreColl;

    void Start() override;
    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;
    void WarningON();
    void WarningOFF();

private:
    void IgnoreMarkers();
};
