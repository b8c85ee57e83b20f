// The button tables of the menu. Every handler clicks first; a number outside
// its table does nothing more.
#include "menu/MainMenuNEW.h"
#include "menu/ModificationManager.h"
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

// An empty URL opens nothing, so a link button whose address is not filled in clicks and does no
// more.
void OpenLink(const std::string& url) {
    if (!url.empty()) Application::OpenURL(url);
}

// Goes by the hierarchy, so a panel that is switched on under an inactive parent counts as not
// shown, as does an unassigned one. The back key's choices rest on this test.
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
            // The step comes first because it moves currentVehicle; the vehicle just left is then
            // one below. Going from 2 to 3 passes 2 to LightsOffOther. On the last vehicle the
            // index stays put and its lower neighbour is passed again.
            NextVehicleChange();
            LightsOffOther(currentVehicle - 1);
            break;
        case 3:
            // The mirror of button 2: going from 3 to 2 leaves currentVehicle at 2, so the vehicle
            // just left is 2 + 1 = 3.
            PreviousVehicleChange();
            LightsOffOther(currentVehicle + 1);
            break;
        case 4:
        case 11:
            GoTo(S::BankScreen);
            break;
        case 6:
            // Switched on directly, the counterpart of SettingsButtons(0), which switches the
            // panel off without changing the state.
            Show(SettingsPanel, true);
            GoTo(S::SettingsScreen);
            break;
        case 7:
            OpenLink(storePageURL);
            break;
        case 8:
            // Both addresses are tried in turn and the empty one is skipped. With both filled in,
            // both are opened.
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
        case 3:
        case 4:
            // Buttons 2, 3 and 4 become views 0, 1 and 2.
            ShopCategory(buttonNumber - 2);
            break;
        default:
            break;
    }
}

void MainMenuNEW::ModeSelectionButtons(int buttonNumber) {
    ClickSound();
    // Leaving for the garage returns before the mode is stored, so the earlier selection is kept.
    if (buttonNumber == 0) {
        GoTo(S::GarageScreen);
        return;
    }
    // This bound keeps the subtraction below from storing a mode under 0: the accepted buttons 1
    // to 7 give modes 0 to 5.
    if (buttonNumber < 1 || buttonNumber > 7) return;
    // Buttons 1-5 are modes 0-4; the two spare buttons both store 5.
    P::SetSelectedMode(buttonNumber <= 5 ? buttonNumber - 1 : 5);
    // The mode is stored before this call, so whatever entering the level screen reads is already
    // the new mode.
    ChangeState(S::LevelSelectionNEW);
}

// ---- mode entries (no click) ------------------------------------------------------

void MainMenuNEW::ParkingLotLevels() {
    P::SetSelectedMode(0);
    // The banner is asked for only while the low-end flag is 0 and an ads manager exists; the
    // level screen opens either way.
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

// Shared by the parking and obstacle screens, which differ only in the map they page. The numbers
// are one lower than on the career screen: that one has the bank on 1 and pages with 2 and 3, this
// one pages with 1 and 2.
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
    // This screen has no page buttons; another number is heard as a click and changes nothing.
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
    switch (buttonNumber) {
        case 0:
            // Closing leaves the state on SettingsScreen until the next transition.
            Show(SettingsPanel, false);
            break;
        case 1:
        case 2:
        case 3:
            // Buttons 1 to 3 become control schemes 0 to 2, which are stored and then highlighted.
            ChangeSelectedControls(buttonNumber - 1);
            break;
        case 4:
            ToggleSound();
            break;
        case 5:
            ToggleMusic(musicSource.get());
            break;
        case 6:
        case 7:
        case 8:
            // Buttons 6 to 8 become levels 0 to 2, exactly the range ChangeGraphicsQuality passes
            // on to the engine.
            ChangeGraphicsQuality(buttonNumber - 6);
            break;
        default:
            break;
    }
}

void MainMenuNEW::BankButtons(int buttonNumber) {
    ClickSound();
    // Only the panel is hidden; the state stays on BankScreen. The back key therefore follows this
    // call with BacktoGarageandModify.
    if (buttonNumber == 0) Show(BankPanel, false);
}

void MainMenuNEW::QuitButtons(int buttonNumber) {
    ClickSound();
    if (buttonNumber == 0) Show(QuitPanel, false);
}

// Closes all three without asking which one is open, so each question can share this handler.
void MainMenuNEW::CloseConfirmationPanels() {
    ClickSound();
    Show(RimConfirmationPanel, false);
    Show(CamberConfirmationPanel, false);
    Show(PaintConfirmationPanel, false);
}

void MainMenuNEW::CloseNotEnoughCoins() {
    // Relies on previousState still naming the screen that led here. Opened from
    // ModificationScreen it returns there; a previous state such as BankScreen leads to the
    // garage. No click is played here.
    ChangeState(previousState == S::ModificationScreen ? S::ModificationScreen : S::GarageScreen);
}

// ---- the back key -------------------------------------------------------------------

// The device's back key closes the panel on top, each through what its own
// close button does, or takes the screen one step back through its back
// button's handler; on the garage it asks before the game quits. The reward
// panel collects, so that a watched video is never thrown away. Nothing
// answers it while a level loads.
void MainMenuNEW::OnBackKey() {
    // Tested before everything else, so that no overlay or screen handler can change the state
    // during a load.
    if (shown(LoadingPanel)) return;
    // Overlays, the one drawn on top first.
    if (shown(QuitPanel)) {
        QuitButtons(0);
    } else if (shown(RewardVideoWatchedPanel)) {
        UpdateCoins();
    } else if (shown(MinCarRequiredPanel)) {
        // This panel has no close handler to call, so the click and the hiding are done here.
        ClickSound();
        Show(MinCarRequiredPanel, false);
    } else if (shown(NotEnoughCoinsPanel)) {
        CloseNotEnoughCoins();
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

// Chooses by the visible panel and not by CurrentMenuState, which can lag behind: after
// SettingsButtons(0) it still reads SettingsScreen. The screens' own handlers play the click, so
// calling ClickSound for them here would sound it twice.
void MainMenuNEW::BackFromScreen() {
    if (shown(GaragePanel)) {
        // With no quit panel assigned the key does nothing on the garage, not even a click.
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
    // BuyDisplayed makes the purchase and reports the outcome; this method only reacts to it. A
    // vehicle that is not for sale leaves before the layout is refreshed, while the other two
    // outcomes both reach FixUpGUI.
    switch (BuyDisplayed()) {
        case Purchase::NotForSale:
            return;
        case Purchase::TooDear:
            // GoTo also records the screen being left, which CloseNotEnoughCoins reads to find the
            // way back.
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

void MainMenuNEW::ShopCategory(int view) {
    ModificationManager* shop = _ModificationManager.get();
    if (!shop) return;
    // The camera turns to the category before its buttons are switched on.
    shop->ChangeCameraView(view);
    switch (view) {
        case ModificationManager::kRimView:
            shop->RimBtnsON();
            break;
        case ModificationManager::kCamberView:
            shop->CambersBtnsON();
            break;
        // Every view that is neither rims nor cambers ends at the paint buttons.
        default:
            shop->PaintsBtnsON();
            break;
    }
}

void MainMenuNEW::PrepareShop() {
    if (ModificationManager* shop = _ModificationManager.get()) {
        // The shop is given the stored selected vehicle before the first load is called.
        shop->indexOfVehicle = P::GetSelectedVehicle();
        shop->ChangeCameraView(ModificationManager::kWholeView);
        shop->LoadPaintsOnStart();
        shop->LoadRimsOnStart();
        shop->LoadCambersOnStart();
        shop->LoadRimsLocks();
        shop->LoadCamberLocks();
        shop->LoadPaintLocks();
    }
    // Outside the shop test on purpose of order: it runs after the loads, and also when no shop is
    // assigned.
    ReadyForShop();
}
