#include "menu/Register.h"

#include "menu/CarRotate.h"
#include "menu/FixTexture.h"
#include "menu/InteractableCheck.h"
#include "menu/InteractionOFF.h"
#include "menu/LevelProgressText.h"
#include "menu/LevelScrollScript.h"
#include "menu/LevelsManager.h"
#include "menu/LoadingText.h"
#include "menu/MainMenuNEW.h"
#include "menu/RequiredCarSprites.h"
#include "menu/ScrollRectSnap.h"
#include "menu/SelectLevelEnable.h"
#include "menu/UnlockedLevelCheck.h"
#include "menu/UnlockedModeCheck.h"
#include "menu/VehicleModificationsMenu.h"
#include "menu/VehicleSelectionVossel.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

using platform::TypeRegistry;

namespace {

void RegisterMainMenu() {
    using M = MainMenuNEW;
    using S = M::MenuState;
    TypeRegistry::Enum<S>({{"GarageScreen", S::GarageScreen},
                           {"ModificationScreen", S::ModificationScreen},
                           {"ModeSelectionScreen", S::ModeSelectionScreen},
                           {"LevelSelectionScreen", S::LevelSelectionScreen},
                           {"LevelSelectionNEW", S::LevelSelectionNEW},
                           {"LevelSelectionTW", S::LevelSelectionTW},
                           {"FifthWheelLevelSelection", S::FifthWheelLevelSelection},
                           {"OTMLevelSelection", S::OTMLevelSelection},
                           {"SettingsScreen", S::SettingsScreen},
                           {"BankScreen", S::BankScreen},
                           {"NotEnoughCoinScreen", S::NotEnoughCoinScreen},
                           {"LoadingScreen", S::LoadingScreen}});
    TypeRegistry::Register<M>("MainMenuNEW")
        .Field("CurrentMenuState", &M::CurrentMenuState)
        .Field("previousState", &M::previousState)
        .Field("GaragePanel", &M::GaragePanel)
        .Field("ModificationPanel", &M::ModificationPanel)
        .Field("ModeSelectionPanel", &M::ModeSelectionPanel)
        .Field("LevelSelectionPanel", &M::LevelSelectionPanel)
        .Field("LevelSelectionNEWPanel", &M::LevelSelectionNEWPanel)
        .Field("LevelSelectionTWPanel", &M::LevelSelectionTWPanel)
        .Field("FifthWheelLevelSelectionPanel", &M::FifthWheelLevelSelectionPanel)
        .Field("OTMLevelSelectionPanel", &M::OTMLevelSelectionPanel)
        .Field("SettingsPanel", &M::SettingsPanel)
        .Field("BankPanel", &M::BankPanel)
        .Field("NotEnoughCoinsPanel", &M::NotEnoughCoinsPanel)
        .Field("MinCarRequiredPanel", &M::MinCarRequiredPanel)
        .Field("RewardVideoWatchedPanel", &M::RewardVideoWatchedPanel)
        .Field("LoadingPanel", &M::LoadingPanel)
        .Field("QuitPanel", &M::QuitPanel)
        .Field("VehiclesParent", &M::VehiclesParent)
        .Field("CoinsTexts", &M::CoinsTexts)
        .Field("soundStatus", &M::soundStatus)
        .Field("musicStatus", &M::musicStatus)
        .Field("click", &M::click)
        .Field("coinsUpdationSound", &M::coinsUpdationSound)
        .Field("ClickSource", &M::ClickSource)
        .Field("musicSource", &M::musicSource)
        .Field("minCarRequirement", &M::minCarRequirement)
        .Field("currentVehicle", &M::currentVehicle)
        .Field("currentlyDisplayedVehicle", &M::currentlyDisplayedVehicle)
        .Field("lastSelectedUnlockedVehicle", &M::lastSelectedUnlockedVehicle)
        .Field("Vehicles", &M::Vehicles)
        .Field("cost", &M::cost)
        .Field("PriceText", &M::PriceText)
        .Field("VehicleName", &M::VehicleName)
        .Field("buyButton", &M::buyButton)
        .Field("selectButton", &M::selectButton)
        .Field("ModificationBtn", &M::ModificationBtn)
        .Field("counter", &M::counter)
        .Field("counterr", &M::counterr)
        .Field("counterrr", &M::counterrr)
        .Field("modeLocks", &M::modeLocks)
        .Field("ObstacleModeLock", &M::ObstacleModeLock)
        .Field("FifthModeLock", &M::FifthModeLock)
        .Field("OneTouchModeLock", &M::OneTouchModeLock)
        .Field("PuzzleParkingLock", &M::PuzzleParkingLock)
        .Field("levelLocks", &M::levelLocks)
        .Field("levelLocksNEW", &M::levelLocksNEW)
        .Field("levelLocksTW", &M::levelLocksTW)
        .Field("levelLocks5th", &M::levelLocks5th)
        .Field("levelLocksOTM", &M::levelLocksOTM)
        .Field("mapContainer", &M::mapContainer)
        .Field("mapContainer1", &M::mapContainer1)
        .Field("mapContainer2", &M::mapContainer2)
        .Field("selectedControlsImage", &M::selectedControlsImage)
        .Field("storePageURL", &M::storePageURL)
        .Field("androidDeveloperPageURL", &M::androidDeveloperPageURL)
        .Field("appleDeveloperPageURL", &M::appleDeveloperPageURL)
        .Field("socialPageURL", &M::socialPageURL)
        .Field("socialPage2URL", &M::socialPage2URL)
        .Field("crossPromoURL", &M::crossPromoURL)
        .Field("_VehicleSelection", &M::_VehicleSelection)
        .Field("_fixTexture", &M::_fixTexture)
        .Field("_RequiredCar", &M::_RequiredCar)
        .Field("_ModificationManager", &M::_ModificationManager)
        .Field("_modeCheck", &M::_modeCheck)
        .Field("_levelCheck", &M::_levelCheck)
        // States and panels.
        .Method("ChangeState", &M::ChangeState)
        .Method("FixUpGUI", &M::FixUpGUI)
        .Method("NewModeCheck", &M::NewModeCheck)
        .Method("InitialChecks", &M::InitialChecks)
        .Method("UpdateCash", &M::UpdateCash)
        // Buttons.
        .Method("GarageButtons", &M::GarageButtons)
        .Method("ModificationButtons", &M::ModificationButtons)
        .Method("ModeSelectionButtons", &M::ModeSelectionButtons)
        .Method("ParkingLotLevels", &M::ParkingLotLevels)
        .Method("ObstacleParkingLevels", &M::ObstacleParkingLevels)
        .Method("FifthWheelParkingLevels", &M::FifthWheelParkingLevels)
        .Method("OneTouchModeLevels", &M::OneTouchModeLevels)
        .Method("CarMode_2D", &M::CarMode_2D)
        .Method("LevelSelectionButtons", &M::LevelSelectionButtons)
        .Method("LevelSelectionBtnsNEW", &M::LevelSelectionBtnsNEW)
        .Method("LevelSelectionBtnsTW", &M::LevelSelectionBtnsTW)
        .Method("LevelSelectionBtns5thWheel", &M::LevelSelectionBtns5thWheel)
        .Method("LevelSelectionsBtnsOTM", &M::LevelSelectionsBtnsOTM)
        .Method("SettingsButtons", &M::SettingsButtons)
        .Method("BankButtons", &M::BankButtons)
        .Method("QuitButtons", &M::QuitButtons)
        .Method("BuyMoreCoins", &M::BuyMoreCoins)
        .Method("MinCarRequirement", &M::MinCarRequirement)
        .Method("LoadLevel", &M::LoadLevel)
        .Method("ParkingLevelLoader", &M::ParkingLevelLoader)
        .Method("OTMLevelLoader", &M::OTMLevelLoader)
        .Method("GotoLevels", &M::GotoLevels)
        .Method("GotoGarage", &M::GotoGarage)
        .Method("BacktoGarageandModify", &M::BacktoGarageandModify)
        .Method("Reward_2X", &M::Reward_2X)
        .Method("RewardWatched", &M::RewardWatched)
        .Method("UpdateCoins", &M::UpdateCoins)
        .Method("CrossPromo", &M::CrossPromo)
        .Method("IncrementLevelTest", &M::IncrementLevelTest)
        .Method("OnClick", &M::OnClick)
        // Showroom.
        .Method("ShowVehicle", &M::ShowVehicle)
        .Method("NextVehicleChange", &M::NextVehicleChange)
        .Method("PreviousVehicleChange", &M::PreviousVehicleChange)
        .Method("BuyVehicle", &M::BuyVehicle)
        .Method("VehicleParentON", &M::VehicleParentON)
        .Method("VehicleParentOFF", &M::VehicleParentOFF)
        // Locks and pages.
        .Method("CheckModeLocks", &M::CheckModeLocks)
        .Method("CheckLevelLocks", &M::CheckLevelLocks)
        .Method("CheckLevelLocksNEW", &M::CheckLevelLocksNEW)
        .Method("CheckLevelLocksTW", &M::CheckLevelLocksTW)
        .Method("CheckLevelLocks5thWheel", &M::CheckLevelLocks5thWheel)
        .Method("CheckLevelLocksOTM", &M::CheckLevelLocksOTM)
        .Method("CheckLevelMapPosition", &M::CheckLevelMapPosition)
        .Method("CheckLevelMapNew", &M::CheckLevelMapNew)
        // Settings.
        .Method("CheckControls", &M::CheckControls)
        .Method("ChangeSelectedControls", &M::ChangeSelectedControls)
        .Method("ChangeGraphicsQuality", &M::ChangeGraphicsQuality);
}

void RegisterShowroom() {
    using V = VehicleSelectionVossel;
    TypeRegistry::Record<V::carLights>("VehicleSelectionVossel.carLights")
        .Field("Lights", &V::carLights::Lights);
    TypeRegistry::Register<V>("VehicleSelectionVossel")
        .Field("CarLights", &V::CarLights)
        .Field("points", &V::points)
        .Method("FocusedVehicle", &V::FocusedVehicle)
        .Method("FocusedVehGarage", &V::FocusedVehGarage)
        .Method("LightsON", &V::LightsON)
        .Method("LightsOFF", &V::LightsOFF)
        .Method("LightsON_other", &V::LightsON_other)
        .Method("LightsOFF_other", &V::LightsOFF_other)
        .Method("LightsBlink_ON", &V::LightsBlink_ON);
    TypeRegistry::Register<FixTexture>("FixTexture")
        .Field("allMats", &FixTexture::allMats)
        .Field("MainTexture", &FixTexture::MainTexture)
        .Method("ChangeVehicle", &FixTexture::ChangeVehicle);
    TypeRegistry::Register<RequiredCarSprites>("RequiredCarSprites")
        .Field("CarImage", &RequiredCarSprites::CarImage)
        .Field("CarSprite", &RequiredCarSprites::CarSprite)
        .Method("ApplySprite", &RequiredCarSprites::ApplySprite);
    TypeRegistry::Register<CarRotate>("CarRotate")
        .Field("rotateSpeed", &CarRotate::rotateSpeed)
        .Field("CarNameUI", &CarRotate::CarNameUI)
        .Field("root", &CarRotate::root)
        .Field("cars", &CarRotate::cars)
        .Field("currentCar", &CarRotate::currentCar)
        .Field("position", &CarRotate::position)
        .Method("Right", &CarRotate::Right)
        .Method("Left", &CarRotate::Left)
        .Method("ActiveCurrentCar", &CarRotate::ActiveCurrentCar);
    TypeRegistry::Register<LoadingText>("LoadingText")
        .Field("Load", &LoadingText::Load)
        .Field("Loadingtext", &LoadingText::Loadingtext);
}

void RegisterSelection() {
    TypeRegistry::Register<UnlockedModeCheck>("UnlockedModeCheck")
        .Field("ModeSelectedImg", &UnlockedModeCheck::ModeSelectedImg)
        .Field("SelectedEffects", &UnlockedModeCheck::SelectedEffects)
        .Method("ModeCheck", &UnlockedModeCheck::ModeCheck);
    TypeRegistry::Register<UnlockedLevelCheck>("UnlockedLevelCheck")
        .Field("LevelButtons", &UnlockedLevelCheck::LevelButtons)
        .Method("LevelCheck", &UnlockedLevelCheck::LevelCheck);
    TypeRegistry::Register<SelectLevelEnable>("SelectLevelEnable")
        .Field("levelButtons", &SelectLevelEnable::levelButtons)
        .Field("highlightedSprite", &SelectLevelEnable::highlightedSprite)
        .Field("normalSprite", &SelectLevelEnable::normalSprite)
        .Field("PlayerPrefLevelText", &SelectLevelEnable::PlayerPrefLevelText)
        .Method("HighlightLastLevel", &SelectLevelEnable::HighlightLastLevel);
    TypeRegistry::Register<LevelProgressText>("LevelProgressText")
        .Field("totalLevelInMode", &LevelProgressText::totalLevelInMode)
        .Field("PlayerPrefLevelText", &LevelProgressText::PlayerPrefLevelText)
        .Field("LevelsPlayed", &LevelProgressText::LevelsPlayed)
        .Field("played", &LevelProgressText::played);
    TypeRegistry::Register<LevelScrollScript>("LevelScrollScript")
        .Field("LevelsToLookFor", &LevelScrollScript::LevelsToLookFor)
        .Field("MinReatTransform", &LevelScrollScript::MinReatTransform)
        .Field("ChangeAfterLevel", &LevelScrollScript::ChangeAfterLevel)
        .Field("AxisValueToChange", &LevelScrollScript::AxisValueToChange);
    TypeRegistry::Register<ScrollRectSnap>("ScrollRectSnap")
        .Field("panel", &ScrollRectSnap::panel)
        .Field("bttn", &ScrollRectSnap::bttn)
        .Field("center", &ScrollRectSnap::center)
        .Field("snapSpeed", &ScrollRectSnap::snapSpeed)
        .Field("distance", &ScrollRectSnap::distance)
        .Field("dragging", &ScrollRectSnap::dragging)
        .Field("bttnDistance", &ScrollRectSnap::bttnDistance)
        .Field("minButtonNum", &ScrollRectSnap::minButtonNum)
        .Method("StartDrag", &ScrollRectSnap::StartDrag)
        .Method("EndDrag", &ScrollRectSnap::EndDrag);
    TypeRegistry::Register<InteractableCheck>("InteractableCheck")
        .Field("button", &InteractableCheck::button)
        .Field("animation", &InteractableCheck::animation)
        .Method("CheckInteractable", &InteractableCheck::CheckInteractable);
    TypeRegistry::Register<InteractionOFF>("InteractionOFF")
        .Method("InteractionOff", &InteractionOFF::InteractionOff);
    TypeRegistry::Register<LevelsManager>("LevelsManager")
        .Field("Chapters", &LevelsManager::Chapters)
        .Method("NextChapter", &LevelsManager::NextChapter)
        .Method("PreviousChapter", &LevelsManager::PreviousChapter);
}

}  // namespace

void RegisterMenuTypes() {
    RegisterMainMenu();
    RegisterShowroom();
    platform::RegisterTypes<VehicleModificationsMenu::rimClass, VehicleModificationsMenu>();
    RegisterSelection();

    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // isFreeCash is a RewardFlags bool, reset by the services' hook; lowered
        // here too for runs without the services.
        platform::Engine::AddResetHook([] { MainMenuNEW::isFreeCash = false; });
    }
}
