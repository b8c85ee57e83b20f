#include "level/Register.h"

#include "level/RegisterParking.h"

#include "level/GameControllerNEW.h"
#include "level/RewindManager.h"
#include "level/RewindableVehicle.h"
#include "level/StarSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

namespace {

void ResetStatics() {
    GameControllerNEW::playerRef = nullptr;
    GameControllerNEW::isPsdClrdFld = false;
    // isDoubleReward, isFreeRewind and isSkipLevel are RewardFlags, reset by
    // the services' hook; lowered here too for runs without the services.
    GameControllerNEW::isDoubleReward = false;
    GameControllerNEW::isFreeRewind = false;
    GameControllerNEW::isSkipLevel = false;
}

}  // namespace

void RegisterLevelTypes() {
    platform::RegisterTypes<GameControllerNEW, StarSystem, RewindManager, RewindableVehicle>();
    RegisterParkingTypes();

    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        platform::Engine::AddResetHook(ResetStatics);
    }
}
