#include "level/Register.h"

#include "level/RegisterParking.h"
#include "level/RegisterTriggers.h"

#include "level/CarDoor.h"
#include "level/GameControllerNEW.h"
#include "level/GraphicsQualityCheckGameplay.h"
#include "level/HoldTheCar.h"
#include "level/NewCareerFinalDestination.h"
#include "level/PassengerFigure.h"
#include "level/HudGauges.h"
#include "level/PressedLook.h"
#include "level/Optimization.h"
#include "level/OptimizationOTD.h"
#include "level/RewindManager.h"
#include "level/RewindableVehicle.h"
#include "level/ScreenFlash.h"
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
    HoldTheCar::instance = nullptr;
}

}  // namespace

void RegisterLevelTypes() {
    platform::RegisterTypes<GameControllerNEW, StarSystem, RewindManager, RewindableVehicle, HudGauges,
                             PressedLook>();
    RegisterParkingTypes();
    // Taxi runs: the pick-up point, the destinations and the passengers.
    platform::RegisterTypes<HoldTheCar, NewCareerFinalDestination, PassengerFigure, CarDoor,
                            ScreenFlash>();
    RegisterTriggerTypes();
    // The device tier's adaptations of a level.
    platform::RegisterTypes<Optimization, OptimizationOTD, GraphicsQualityCheckGameplay>();

    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        platform::Engine::AddResetHook(ResetStatics);
    }
}
