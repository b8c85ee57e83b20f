#include "level/RegisterParking.h"

#include "level/CheckpointObject.h"
#include "level/Checkpoints.h"
#include "level/FinalParking.h"
#include "level/ParkingDirectionChecker.h"
#include "level/parkingCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

using platform::TypeRegistry;

namespace {

void ResetParkingStatics() {
    FinalParking::colliderCount = 0;
    FinalParking::reached = false;
    Checkpoints::isPark = false;
}

}  // namespace

void RegisterParkingTypes() {
    {
        using M = FinalParking;
        TypeRegistry::Register<M>("FinalParking")
            .Field("tagToDetect", &M::tagToDetect)
            .Field("MidPoint", &M::MidPoint)
            .Field("minimumDistance", &M::minimumDistance)
            .Field("fill_value", &M::fill_value)
            .Field("distanceIs", &M::distanceIs)
            .Field("ParkingImage", &M::ParkingImage)
            .Field("parkingSign", &M::parkingSign)
            .Field("_directionChecker", &M::_directionChecker)
            .Field("reverseParking", &M::reverseParking)
            .Field("ParkInReverse", &M::ParkInReverse)
            .Field("isCallLevelClear", &M::isCallLevelClear)
            .Field("isObjectsToEnable", &M::isObjectsToEnable)
            .Field("objectsToEnable", &M::objectsToEnable)
            .Field("thisObjective", &M::thisObjective)
            .Field("nextObjective", &M::nextObjective)
            .Field("prevCheckpointSystem", &M::prevCheckpointSystem)
            .Field("nextCheckpointSystem", &M::nextCheckpointSystem)
            .Field("nextParkingText", &M::nextParkingText)
            .Method("findPlayer", &M::findPlayer)
            .Method("parkingBarFill", &M::parkingBarFill)
            .Method("SecondaryPromptMsgCheck", &M::SecondaryPromptMsgCheck)
            .Method("HideNextParkingText", &M::HideNextParkingText);
    }
    TypeRegistry::Register<parkingCounter>("parkingCounter").Field("parentScript", &parkingCounter::parentScript);
    {
        using M = ParkingDirectionChecker;
        TypeRegistry::Register<M>("ParkingDirectionChecker")
            .Field("_finalParking", &M::_finalParking)
            .Field("_playerRef", &M::_playerRef)
            .Field("WrongDirection", &M::WrongDirection)
            .Field("HealthPanel", &M::HealthPanel)
            .Field("HealthText", &M::HealthText)
            .Method("PromptMsgOff", &M::PromptMsgOff)
            .Method("ReducePlayerHealth", &M::ReducePlayerHealth)
            .Method("StopAnim", &M::StopAnim)
            .Method("FindPlayer", &M::FindPlayer);
    }
    {
        using M = Checkpoints;
        TypeRegistry::Register<M>("Checkpoints")
            .Field("Checkpoint", &M::Checkpoint)
            .Field("Green", &M::Green)
            .Field("parkingWalls", &M::parkingWalls)
            .Method("Triggered", &M::Triggered);
    }
    TypeRegistry::Register<CheckpointObject>("CheckpointObject")
        .Field("_Checkpoint", &CheckpointObject::_Checkpoint);

    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        platform::Engine::AddResetHook(ResetParkingStatics);
    }
}
