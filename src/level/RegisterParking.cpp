/*
 * Registers the parking and checkpoint component types and hooks in a reset of their static state.
 * Those statics belong to the classes, not to a component, so they would otherwise carry over from
 * one run to the next. A new static in these types needs a line in the reset function too.
 */
#include "level/RegisterParking.h"

#include "level/CheckpointObject.h"
#include "level/Checkpoints.h"
#include "level/DeactivatePromptMessage.h"
#include "level/FinalParking.h"
#include "level/FinalParking5thWheelLevels.h"
#include "level/ParkingDirectionChecker.h"
#include "level/Raycaster.h"
#include "level/parkingCounter.h"
#include "level/parkingCounterNEW.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

namespace {

void ResetParkingStatics() {
    FinalParking::colliderCount = 0;
    FinalParking::reached = false;
    Checkpoints::isPark = false;
    FinalParking5thWheelLevels::ResetShared();
}

}  // namespace

void RegisterParkingTypes() {
    platform::RegisterTypes<FinalParking, parkingCounter, ParkingDirectionChecker, Checkpoints,
                            CheckpointObject, FinalParking5thWheelLevels, parkingCounterNEW,
                            DeactivatePromptMessage, Raycaster>();

    // The static guard keeps repeated calls from adding the hook a second time.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        platform::Engine::AddResetHook(ResetParkingStatics);
    }
}
