#include "menu/Register.h"

#include "menu/AudioManager.h"
#include "menu/CarRotate.h"
#include "menu/FixTexture.h"
#include "menu/InteractableCheck.h"
#include "menu/InteractionOFF.h"
#include "menu/LevelProgressText.h"
#include "menu/LevelScrollScript.h"
#include "menu/LevelsManager.h"
#include "menu/LoadingText.h"
#include "menu/MainMenuNEW.h"
#include "menu/ModificationLockChecks.h"
#include "menu/ModificationManager.h"
#include "menu/MusicControl.h"
#include "menu/RequiredCarSprites.h"
#include "menu/ScrollRectSnap.h"
#include "menu/SelectLevelEnable.h"
#include "menu/SettingsWidgets.h"
#include "menu/SliderSensitivity.h"
#include "menu/UnlockedLevelCheck.h"
#include "menu/UnlockedModeCheck.h"
#include "menu/VehicleModificationsMenu.h"
#include "menu/VehicleSelectionVossel.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

void RegisterMenuTypes() {
    platform::RegisterTypes<MainMenuNEW>();
    // The garage showroom and the vehicle models.
    platform::RegisterTypes<VehicleSelectionVossel::carLights, VehicleSelectionVossel, FixTexture,
                            RequiredCarSprites, CarRotate, LoadingText,
                            VehicleModificationsMenu::rimClass, VehicleModificationsMenu>();
    // The modification shop.
    platform::RegisterTypes<ModificationManager, ModificationLockChecks>();
    // The settings' sliders, in the menu and in the levels' pause panel.
    platform::RegisterTypes<AudioManager, MusicControl, SliderSensitivity, SliderDeselect, fakeScrollBar>();
    // Mode and level selection.
    platform::RegisterTypes<UnlockedModeCheck, UnlockedLevelCheck, SelectLevelEnable,
                            LevelProgressText, LevelScrollScript, ScrollRectSnap, InteractableCheck,
                            InteractionOFF, LevelsManager>();

    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // isFreeCash is a RewardFlags bool, reset by the services' hook; lowered
        // here too for runs without the services.
        platform::Engine::AddResetHook([] {
            MainMenuNEW::isFreeCash = false;
            AudioManager::Instance = nullptr;
        });
    }
}
