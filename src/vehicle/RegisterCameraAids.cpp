/*
 * Registers the camera and visibility components with the engine's reflection in a single call;
 * unlike the vehicle registration, it adds no reset hook.
 */
#include "vehicle/RegisterCameraAids.h"

#include "platform/core/Reflection.h"
#include "vehicle/CamController_2D.h"
#include "vehicle/CameraOcclude.h"
#include "vehicle/CarCollision.h"
#include "vehicle/Deprioritize.h"
#include "vehicle/DisableAfterTime.h"
#include "vehicle/FollowTargetPlayer.h"
#include "vehicle/FrontCamera.h"
#include "vehicle/OccludeWhenPointed.h"

void RegisterCameraAidTypes() {
    platform::RegisterTypes<CameraOcclude, OccludeWhenPointed, CarCollision, CamController_2D,
                            FrontCamera, FollowTargetPlayer, Deprioritize, DisableAfterTime>();
}
