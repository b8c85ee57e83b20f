#include "level/Register.h"

#include "level/RegisterParking.h"

#include "level/GameControllerNEW.h"
#include "level/StarSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

using platform::TypeRegistry;

namespace {

void RegisterGameController() {
    using M = GameControllerNEW;
    using S = M::GameState;
    TypeRegistry::Enum<S>({{"isObjective", S::isObjective},
                           {"isControlSelection", S::isControlSelection},
                           {"isWaitForStart", S::isWaitForStart},
                           {"isGamePlay", S::isGamePlay},
                           {"isPause", S::isPause},
                           {"isLevelClear", S::isLevelClear},
                           {"isGameOver", S::isGameOver},
                           {"isLoading", S::isLoading}});
    TypeRegistry::Register<M>("GameControllerNEW")
        .Field("EnvToLoad", &M::EnvToLoad)
        .Field("levelNo", &M::levelNo)
        .Field("parkingLevelNo", &M::parkingLevelNo)
        .Field("TW_Levels", &M::TW_Levels)
        .Field("TW_LevelNo", &M::TW_LevelNo)
        .Field("FifthWheel_Levels", &M::FifthWheel_Levels)
        .Field("FifthWheel_LevelNo", &M::FifthWheel_LevelNo)
        .Field("cashReward", &M::cashReward)
        .Field("lastLevel", &M::lastLevel)
        .Field("levelTimer", &M::levelTimer)
        .Field("isEngineONOFF", &M::isEngineONOFF)
        .Field("isLvlClrAdON", &M::isLvlClrAdON)
        .Field("isInstructions", &M::isInstructions)
        .Field("truckArray", &M::truckArray)
        .Field("instPoint", &M::instPoint)
        .Field("controlDialogue", &M::controlDialogue)
        .Field("pauseDialogue", &M::pauseDialogue)
        .Field("levelClearDialogue", &M::levelClearDialogue)
        .Field("gameOverDialogue", &M::gameOverDialogue)
        .Field("bankPanel", &M::bankPanel)
        .Field("helpPanel", &M::helpPanel)
        .Field("rewardWatchedPanel", &M::rewardWatchedPanel)
        .Field("loadingScreen", &M::loadingScreen)
        .Field("youCrashedPanel", &M::youCrashedPanel)
        .Field("RewindPanel", &M::RewindPanel)
        .Field("InstructionsPanel", &M::InstructionsPanel)
        .Field("EngineToggled", &M::EngineToggled)
        .Field("GearBtn", &M::GearBtn)
        .Field("NextLevelBtn", &M::NextLevelBtn)
        .Field("SkipLevelBtn", &M::SkipLevelBtn)
        .Field("ParkingFill", &M::ParkingFill)
        .Field("loadingImage", &M::loadingImage)
        .Field("selectedControlimage", &M::selectedControlimage)
        .Field("soundOnOff", &M::soundOnOff)
        .Field("musicOnOff", &M::musicOnOff)
        .Field("MissionNo", &M::MissionNo)
        .Field("gameTime", &M::gameTime)
        .Field("ClearLevelCash", &M::ClearLevelCash)
        .Field("ClearLevelYourTime", &M::ClearLevelYourTime)
        .Field("ClearLevelTargetTime", &M::ClearLevelTargetTime)
        .Field("ClearLevelBestTime", &M::ClearLevelBestTime)
        .Field("gameOverScore", &M::gameOverScore)
        .Field("gameOverTime", &M::gameOverTime)
        .Field("targetTimeFailed", &M::targetTimeFailed)
        .Field("bestFailedTime", &M::bestFailedTime)
        .Field("bankPanelScore", &M::bankPanelScore)
        .Field("virtualCamera", &M::virtualCamera)
        .Field("_StarSystem", &M::_StarSystem)
        .Field("_optimization", &M::_optimization)
        .Field("click", &M::click)
        .Field("bgMusic", &M::bgMusic)
        .Field("winSound", &M::winSound)
        .Field("winSound1", &M::winSound1)
        .Field("coinsUpdationSound", &M::coinsUpdationSound)
        .Field("musicSource", &M::musicSource)
        .Field("ClickSource", &M::ClickSource)
        .Field("currentState", &M::currentState)
        .Method("StartGameplay", &M::StartGameplay)
        .Method("StartEngine", &M::StartEngine)
        .Method("ToggleEngine", &M::ToggleEngine)
        .Method("ToggleEngineNEW", &M::ToggleEngineNEW)
        .Method("StartVehicle", &M::StartVehicle)
        .Method("EngineON", &M::EngineON)
        .Method("EngineOFF", &M::EngineOFF)
        .Method("disableConstraints", &M::disableConstraints)
        .Method("switchToPlayMode", &M::switchToPlayMode)
        .Method("controlSelectionFunction", &M::controlSelectionFunction)
        .Method("controlSelectionOpt", &M::controlSelectionOpt)
        .Method("gamePaused", &M::gamePaused)
        .Method("gamePausedOptions", &M::gamePausedOptions)
        .Method("gameOverOptions", &M::gameOverOptions)
        .Method("LevelClearOptions", &M::LevelClearOptions)
        .Method("BankPanelOptions", &M::BankPanelOptions)
        .Method("OnClick", &M::OnClick)
        .Method("ChangeCamera", &M::ChangeCamera)
        .Method("ChangeAudio", &M::ChangeAudio)
        .Method("InstructionsON", &M::InstructionsON)
        .Method("InstructionsOFF", &M::InstructionsOFF)
        .Method("CarParked", &M::CarParked)
        .Method("CarParkedFailure", &M::CarParkedFailure)
        .Method("PlayWinningSound", &M::PlayWinningSound)
        .Method("SetSelectedMode", &M::SetSelectedMode)
        .Method("UpdateTime", &M::UpdateTime)
        .Method("loadingOFF", &M::loadingOFF)
        .Method("LevelClear", &M::LevelClear)
        .Method("LevelCleared", &M::LevelCleared)
        .Method("gameOver", &M::gameOver)
        .Method("Reward_2X", &M::Reward_2X)
        .Method("UpdateCoins", &M::UpdateCoins)
        .Method("RewardToSkipLevel", &M::RewardToSkipLevel)
        .Method("SkipThisLevel", &M::SkipThisLevel)
        .Method("NewModeUnlocked", &M::NewModeUnlocked)
        .Method("FifthModeUnlocked", &M::FifthModeUnlocked)
        .Method("Mode2DUnlocked", &M::Mode2DUnlocked)
        .Method("OneTouchModeUnlocked", &M::OneTouchModeUnlocked)
        .Method("RewardWatched", &M::RewardWatched)
        .Method("YouCrashed", &M::YouCrashed)
        .Method("SkipCrash", &M::SkipCrash)
        .Method("OnTimeFreeReward1", &M::OnTimeFreeReward1)
        .Method("OneTimeFreeReward", &M::OneTimeFreeReward);
}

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
    RegisterGameController();
    RegisterParkingTypes();
    TypeRegistry::Register<StarSystem>("StarSystem")
        .Field("Star1", &StarSystem::Star1)
        .Field("Star2", &StarSystem::Star2)
        .Field("Star3", &StarSystem::Star3)
        .Method("ThreeStars", &StarSystem::ThreeStars);

    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        platform::Engine::AddResetHook(ResetStatics);
    }
}
