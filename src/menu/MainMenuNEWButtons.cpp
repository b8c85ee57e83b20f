// The button tables of the menu. Every handler clicks first; a number outside
// its table does nothing more.
#include "menu/MainMenuNEW.h"
#include "platform/core/Reflection.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/AdsCallerManager.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using platform::Application;
using P = PlayerPrefsManager;
using S = MainMenuNEW::MenuState;

namespace {

void OpenLink(const std::string& url) {
    if (!url.empty()) Application::OpenURL(url);
}

bool shown(const platform::Ref<platform::GameObject>& panel) {
    return panel && panel->activeInHierarchy();
}

}  // namespace

void MainMenuNEW::GarageButtons(int buttonNumber) {
    ClickSound();
    switch (buttonNumber) {
        case 0:
            Application::Quit();
            break;
        case 1:
            SelectDisplayed();
            ChangeState(S::ModeSelectionScreen);
            break;
        case 2:
            NextVehicleChange();
            LightsOffOther(currentVehicle - 1);
            break;
        case 3:
            PreviousVehicleChange();
            LightsOffOther(currentVehicle + 1);
            break;
        case 4:
        case 11:
            GoTo(S::BankScreen);
            break;
        case 6:
            Show(SettingsPanel, true);
            GoTo(S::SettingsScreen);
            break;
        case 7:
            OpenLink(storePageURL);
            break;
        case 8:
            OpenLink(androidDeveloperPageURL);
            OpenLink(appleDeveloperPageURL);
            break;
        case 9:
            OpenLink(socialPageURL);
            break;
        case 10:
            OpenLink(socialPage2URL);
            break;
        case 13:
            GoTo(S::ModificationScreen);
            PrepareShop();
            break;
        default:
            break;
    }
}

void MainMenuNEW::ModificationButtons(int buttonNumber) {
    ClickSound();
    switch (buttonNumber) {
        case 0:
            GoTo(S::GarageScreen);
            BackFromShop();
            break;
        case 1:
            SelectDisplayed();
            ChangeState(S::ModeSelectionScreen);
            break;
        case 2:
            ShopCall("ChangeCameraView", 0);
            ShopCall("RimBtnsON");
            break;
        case 3:
            ShopCall("ChangeCameraView", 1);
            ShopCall("CambersBtnsON");
            break;
        case 4:
            ShopCall("ChangeCameraView", 2);
            ShopCall("PaintsBtnsON");
            break;
        default:
            break;
    }
}

void MainMenuNEW::ModeSelectionButtons(int buttonNumber) {
    ClickSound();
    if (buttonNumber == 0) {
        GoTo(S::GarageScreen);
        return;
    }
    if (buttonNumber < 1 || buttonNumber > 7) return;
    // Buttons 1-5 are modes 0-4; the two spare buttons both store 5.
    P::SetSelectedMode(buttonNumber <= 5 ? buttonNumber - 1 : 5);
    ChangeState(S::LevelSelectionNEW);
}

// ---- mode entries (no click) ------------------------------------------------------

void MainMenuNEW::ParkingLotLevels() {
    P::SetSelectedMode(0);
    if (platform::PlayerPrefs::GetInt(StoreKeys::LowEndDevice) == 0)
        if (AdsCallerManager* ads = AdsCallerManager::Instance()) ads->ShowBanner();
    ChangeState(S::LevelSelectionNEW);
}

void MainMenuNEW::ObstacleParkingLevels() {
    P::SetSelectedMode(1);
    ChangeState(S::LevelSelectionTW);
}

void MainMenuNEW::FifthWheelParkingLevels() {
    P::SetSelectedMode(2);
    ChangeState(S::FifthWheelLevelSelection);
}

void MainMenuNEW::OneTouchModeLevels() {
    P::SetSelectedMode(3);
    ChangeState(S::OTMLevelSelection);
}

// ---- level screens --------------------------------------------------------------------

void MainMenuNEW::LevelSelectionButtons(int buttonNumber) {
    ClickSound();
    switch (buttonNumber) {
        case 0:
            ChangeState(S::ModeSelectionScreen);
            break;
        case 1:
            GoTo(S::BankScreen);
            break;
        case 2:
            TurnPage(PagedMap::Career, -1);
            break;
        case 3:
            TurnPage(PagedMap::Career, +1);
            break;
        default:
            break;
    }
}

void MainMenuNEW::ThreePageButtons(int buttonNumber, PagedMap map) {
    ClickSound();
    switch (buttonNumber) {
        case 0:
            ChangeState(S::ModeSelectionScreen);
            break;
        case 1:
            TurnPage(map, -1);
            break;
        case 2:
            TurnPage(map, +1);
            break;
        default:
            break;
    }
}

void MainMenuNEW::LevelSelectionBtnsNEW(int buttonNumber) {
    ThreePageButtons(buttonNumber, PagedMap::Parking);
}

void MainMenuNEW::LevelSelectionBtnsTW(int buttonNumber) {
    ThreePageButtons(buttonNumber, PagedMap::Obstacle);
}

void MainMenuNEW::LevelSelectionBtns5thWheel(int buttonNumber) {
    ClickSound();
    if (buttonNumber != 0) return;
    ChangeState(S::ModeSelectionScreen);
}

void MainMenuNEW::LevelSelectionsBtnsOTM(int buttonNumber) {
    ClickSound();
    if (buttonNumber != 0) return;
    ChangeState(S::ModeSelectionScreen);
}

// ---- overlays -------------------------------------------------------------------------

void MainMenuNEW::SettingsButtons(int buttonNumber) {
    ClickSound();
    // Closing leaves the state on SettingsScreen until the next transition.
    if (buttonNumber == 0) Show(SettingsPanel, false);
}

void MainMenuNEW::BankButtons(int buttonNumber) {
    ClickSound();
    if (buttonNumber == 0) Show(BankPanel, false);
}

void MainMenuNEW::QuitButtons(int buttonNumber) {
    ClickSound();
    if (buttonNumber == 0) Show(QuitPanel, false);
}

// ---- the back key -------------------------------------------------------------------

// The device's back key closes the panel on top, each through what its own
// close button does, or takes the screen one step back through its back
// button's handler; on the garage it asks before the game quits. The reward
// panel collects, so that a watched video is never thrown away. Nothing
// answers it while a level loads.
void MainMenuNEW::OnBackKey() {
    if (shown(LoadingPanel)) return;
    // Overlays, the one drawn on top first.
    if (shown(QuitPanel)) {
        QuitButtons(0);
    } else if (shown(RewardVideoWatchedPanel)) {
        UpdateCoins();
    } else if (shown(MinCarRequiredPanel)) {
        ClickSound();
        Show(MinCarRequiredPanel, false);
    } else if (shown(NotEnoughCoinsPanel)) {
        ChangeState(S::GarageScreen);
    } else if (shown(BankPanel)) {
        BankButtons(0);
        BacktoGarageandModify();
    } else if (shown(SettingsPanel)) {
        SettingsButtons(0);
        BacktoGarageandModify();
    } else {
        BackFromScreen();
    }
}

void MainMenuNEW::BackFromScreen() {
    if (shown(GaragePanel)) {
        if (!QuitPanel) return;
        ClickSound();
        Show(QuitPanel, true);
    } else if (shown(ModificationPanel)) {
        ModificationButtons(0);
    } else if (shown(ModeSelectionPanel)) {
        ModeSelectionButtons(0);
    } else if (shown(LevelSelectionPanel)) {
        LevelSelectionButtons(0);
    } else if (shown(LevelSelectionNEWPanel)) {
        LevelSelectionBtnsNEW(0);
    } else if (shown(LevelSelectionTWPanel)) {
        LevelSelectionBtnsTW(0);
    } else if (shown(FifthWheelLevelSelectionPanel)) {
        LevelSelectionBtns5thWheel(0);
    } else if (shown(OTMLevelSelectionPanel)) {
        LevelSelectionsBtnsOTM(0);
    }
}

void MainMenuNEW::BuyVehicle() {
    ClickSound();
    switch (BuyDisplayed()) {
        case Purchase::NotForSale:
            return;
        case Purchase::TooDear:
            GoTo(S::NotEnoughCoinScreen);
            break;
        case Purchase::Bought:
            break;
    }
    FixUpGUI();
}

void MainMenuNEW::BuyMoreCoins() {
    GoTo(S::BankScreen);
}

void MainMenuNEW::CrossPromo() {
    OpenLink(crossPromoURL);
}

// ---- the modification shop ------------------------------------------------------
//
// The shop is reached by its registered method names while its type is built
// with its screen; until a shop is assigned, the calls are skipped.

void MainMenuNEW::ShopCall(const char* method) {
    if (platform::Behaviour* shop = _ModificationManager.get()) platform::CallMethod(*shop, method);
}

void MainMenuNEW::ShopCall(const char* method, int arg) {
    if (platform::Behaviour* shop = _ModificationManager.get()) platform::CallMethod(*shop, method, arg);
}

void MainMenuNEW::PrepareShop() {
    ShopCall("ChangeCameraView", 3);
    ShopCall("LoadPaintsOnStart");
    ShopCall("LoadRimsOnStart");
    ShopCall("LoadCambersOnStart");
    ShopCall("LoadRimsLocks");
    ShopCall("LoadCamberLocks");
    ShopCall("LoadPaintLocks");
    ReadyForShop();
}
