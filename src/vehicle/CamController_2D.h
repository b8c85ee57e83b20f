// For the 2D car mode: the vehicle camera looks from the wheel, and can be
// left standing in the world.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/vehiclekit/VehicleCamera.h"

class CamController_2D : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(CamController_2D);
    platform::Ref<platform::VehicleCamera> _vehicleCamera;

    void Start() override;
    // Detaches the vehicle camera from its parent, so it stays where it is in the world.
    void FreeVehicleCam();
};
