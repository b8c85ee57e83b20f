#include "level/RegisterParking.h"

#include "level/CheckpointObject.h"
#include "level/Checkpoints.h"
#include "level/FinalParking.h"
#include "level/ParkingDirectionChecker.h"
#include "level/parkingCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

namespace {

void ResetParkingStatics() {
    FinalParking::colliderCount = 0;
    FinalParking::reached = false;
    Checkpoints::isPark = false;
}

}  // namespace

void RegisterParkingTypes() {
    platform::RegisterTypes<FinalParking, parkingCounter, ParkingDirectionChecker, Checkpoints,
                            CheckpointObject>();

    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        platform::Engine::AddResetHook(ResetParkingStatics);
    }
}
