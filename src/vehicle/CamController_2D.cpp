/*
 * At start the vehicle camera is put into its wheel mode; freeing it later clears its parent and
 * leaves that mode alone.
 */
#include "vehicle/CamController_2D.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

void CamController_2D::Start() {
    if (_vehicleCamera) _vehicleCamera->ChangeCamera(platform::VehicleCameraMode::Wheel);
}

void CamController_2D::FreeVehicleCam() {
    if (_vehicleCamera) _vehicleCamera->transform()->SetParent(nullptr, true);
}

void CamController_2D::Reflect(platform::ComponentBuilder<CamController_2D>& r) {
    r.FIELD(_vehicleCamera);
    r.METHOD(FreeVehicleCam);
}
