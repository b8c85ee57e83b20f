// A trigger volume on the vehicle camera, reaching from it towards the car:
// scene objects with OccludeWhenPointed that enter it turn see-through, and
// look as before once they leave. Off when the vehicle camera pulls itself
// in front of obstacles on its own (the two do not run together).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/vehiclekit/VehicleCamera.h"

class CameraOcclude : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(CameraOcclude);
    platform::Ref<platform::VehicleCamera> _Camera;

    void Start() override;
    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;
};
