/*
 * Runs the main menu as a state machine: ChangeState records the new state and refreshes what its
 * screen depends on, then FixUpGUI switches the panels to match. Start applies first-run values or
 * stored ones, opens the garage and schedules delayed checks that may move on to a level list.
 * Update polls for the back key, a failed puzzle load and the stored reward flag. The level
 * loaders raise the loading panel and hand over to the scene manager. Coins, locks and one-time
 * requests live in stored preferences, which carry them between scenes.
 */
#include "menu/MainMenuNEW.h"
#include "menu/ModificationManager.h"

#include <algorithm>
#include <cmath>

#include "menu/RequiredCarSprites.h"
#include "menu/UnlockedLevelCheck.h"
#include "menu/UnlockedModeCheck.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Screen.h"
#include "platform/ui/Input.h"
#include "services/AdsCallerManager.h"
#include "store/CoinCountUp.h"
#include "store/GameModes.h"
#include "store/OTD_PlayerPrefsManager.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using platform::PlayerPrefs;
using platform::SceneManager;
using P = PlayerPrefsManager;
using S = MainMenuNEW::MenuState;

namespace {

constexpr int kFirstRunCoins = 5000;
// The figure the reward count-up is given; the balance itself is read from the store afterwards.
constexpr int kFreeCoins = 2000;
constexpr float kCoinCountSeconds = 1.5f;

// May be null, so each caller here tests the pointer before using it.
AdsCallerManager* Ads() {
    return AdsCallerManager::Instance();
}

}  // namespace

bool MainMenuNEW::LowEnd() {
    return PlayerPrefs::GetInt(StoreKeys::LowEndDevice) == 1;
}

// An unassigned panel is skipped, so a scene can leave out panels it does not have.
void MainMenuNEW::Show(const platform::Ref<platform::GameObject>& panel, bool on) {
    if (panel) panel->SetActive(on);
}

void MainMenuNEW::ClickSound() {
    // Silent when sound is switched off or when the source or the clip is unassigned.
    if (SoundOn() && ClickSource && click) ClickSource->PlayOneShot(click);
}

void MainMenuNEW::OnClick() {
    ClickSound();
}

// ---- start-up ----------------------------------------------------------------

void MainMenuNEW::Start() {
    if (PlayerPrefs::GetInt(StoreKeys::LowEndDevice) == 0)
        if (AdsCallerManager* ads = Ads()) {
            ads->ShowBanner();
            ads->HideBanner_2();
        }
    // The garage opened below comes up first. GotoLevels clears the flag when it runs, so one
    // request opens the map once.
    if (PlayerPrefs::GetInt(StoreKeys::GotoLevels) == 1) Invoke(&MainMenuNEW::GotoLevels, 2.0f);

    if (P::FirstTime())
        FirstRunSetup();
    else
        LaterRunSetup();

    // Fires a second before a pending GotoLevels, so when both have a screen to open the career
    // map comes last and stays.
    Invoke(&MainMenuNEW::NewModeCheck, 1.0f);
    RefreshAtStart();
    StartupModeLocks();
    // Time scale and listener volume are global: a pause or mute left by the previous scene would
    // otherwise carry over into the menu.
    platform::Time::timeScale = 1.0f;
    platform::AudioListener::volume = 1.0f;
    // Comes after the first-run or later-run set-up because FixUpGUI writes the stored balance to
    // the coin labels; earlier, a first run would show the balance from before its starting coins.
    ChangeState(S::GarageScreen);
    if (MusicOn() && musicSource) musicSource->Play();
    LightsOnWhenOwned(currentVehicle);
    platform::Screen::sleepTimeout = platform::SleepTimeout::NeverSleep;
    PutOnDisplay(currentVehicle);
    Invoke(&MainMenuNEW::InitialChecks, 0.5f);
}

void MainMenuNEW::StoreFirstRunValues() {
    P::ChangeCoinsAmount(kFirstRunCoins);
    P::SetUnlockedVehicle(0, true);
    P::SetSelectedVehicle(0);
    P::SetModeUnlocked(0);
    P::SetSelectedMode(0);
    StoreFirstRunSettings();
    // Keeps interstitials out of the first session: LoadLevel and ParkingLevelLoader ask for one
    // only when this is 1, which LaterRunSetup stores.
    PlayerPrefs::SetInt(StoreKeys::ShowAds, 0);
    for (std::string_view key : {StoreKeys::LevelUnlockedParking, StoreKeys::LevelUnlockedParkingTW,
                                 StoreKeys::LevelUnlocked5thMode, StoreKeys::LevelUnlockedOTM})
        PlayerPrefs::SetInt(key, 0);
}

void MainMenuNEW::FirstRunSetup() {
    StoreFirstRunValues();
    MirrorFirstRunSettings();
    if (musicSource) musicSource->volume = 1.0f;
    if (ClickSource) ClickSource->volume = 1.0f;
}

void MainMenuNEW::LaterRunSetup() {
    // Repeated on each later start, so vehicle 0 counts as owned even if its stored flag was lost.
    P::SetUnlockedVehicle(0, true);
    StartAt(P::GetSelectedVehicle());
    ApplyStored();
    PlayerPrefs::SetInt(StoreKeys::ShowAds, 1);
}

void MainMenuNEW::InitialChecks() {
    // Stored only: the music playing now keeps playing until the next scene.
    if (LowEnd()) StoreSwitchesOff();
}

void MainMenuNEW::NewModeCheck() {
    // The new-mode flags, mode by mode; the career's own flag ("GotoLevels")
    // opens its map 2 s after start instead.
    for (const ModeRow& row : GameModes::All()) {
        if (row.levelListFlag.empty() || row.levelListFlag == StoreKeys::GotoLevels) continue;
        if (PlayerPrefs::GetInt(row.levelListFlag) != 1) continue;
        // The row's screen number is used directly as a MenuState, so the two numberings must
        // agree. If several flags are set, each screen is opened in turn and the last row's stays;
        // all those flags are cleared.
        ChangeState(static_cast<S>(row.levelScreen));
        PlayerPrefs::SetInt(row.levelListFlag, 0);
    }
}

void MainMenuNEW::Update() {
    // A puzzle scene that does not load leaves the player in the menu.
    if (puzzleLoad_ && puzzleLoad_->failed()) {
        Show(LoadingPanel, false);
        // Dropping the handle makes the failure count once; kept, it would hide the loading panel
        // again on every frame, even during another level's load.
        puzzleLoad_.reset();
    }
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape)) OnBackKey();
    // The stored flag is the signal that a reward is due. Clearing it after the panel opens keeps
    // the next frame from opening it again.
    if (PlayerPrefs::GetInt(StoreKeys::rewardWatched) == 1) {
        RewardWatched();
        PlayerPrefs::SetInt(StoreKeys::rewardWatched, 0);
    }
}

// ---- states and panels --------------------------------------------------------

void MainMenuNEW::Transition(MenuState state) {
    // Only one step of history is kept. Going garage, settings, bank leaves settings as the
    // previous state, and entering the same state twice makes both fields equal.
    previousState = CurrentMenuState;
    CurrentMenuState = state;
}

// Switches state without the lock checks or the Redisplay that ChangeState runs. GotoGarage uses
// it because it puts a vehicle of its own choice on display.
void MainMenuNEW::GoTo(MenuState state) {
    Transition(state);
    FixUpGUI();
}

// Refreshes locks or the displayed vehicle before FixUpGUI turns the panel on, so a screen does
// not appear with old contents. States without a case go straight to the layout.
void MainMenuNEW::ChangeState(MenuState menuState) {
    Transition(menuState);
    switch (menuState) {
        case S::GarageScreen:
            Redisplay();
            break;
        case S::ModeSelectionScreen:
            CheckModeLocks();
            break;
        case S::LevelSelectionScreen:
            CheckLevelLocks();
            CheckLevelMapPosition();
            break;
        case S::LevelSelectionNEW:
            CheckLevelLocksNEW();
            break;
        case S::LevelSelectionTW:
            CheckLevelLocksTW();
            break;
        case S::FifthWheelLevelSelection:
            CheckLevelLocks5thWheel();
            break;
        case S::OTMLevelSelection:
            CheckLevelLocksOTM();
            break;
        default:
            break;
    }
    FixUpGUI();
}

void MainMenuNEW::FixUpGUI() {
    // The screens of states 0-7 and the overlays; the minimum-vehicle and
    // reward panels are the handlers' own and never laid out here.
    platform::Ref<platform::GameObject>* const screens[] = {
        &GaragePanel,
        &ModificationPanel,
        &ModeSelectionPanel,
        &LevelSelectionPanel,
        &LevelSelectionNEWPanel,
        &LevelSelectionTWPanel,
        &FifthWheelLevelSelectionPanel,
        &OTMLevelSelectionPanel,
    };
    platform::Ref<platform::GameObject>* const overlays[] = {&SettingsPanel, &BankPanel,
                                                             &NotEnoughCoinsPanel, &LoadingPanel};
    const int state = static_cast<int>(CurrentMenuState);
    // The state's number is also the index into screens, so that array must keep the order of
    // MenuState: state 4 turns on LevelSelectionNEWPanel. A new screen needs a place in both, and
    // this range and the loop bound must grow with it.
    if (state >= 0 && state <= 7) {
        // One screen on, every other screen and overlay off.
        for (int i = 0; i < 8; ++i) Show(*screens[i], i == state);
        for (auto* o : overlays) Show(*o, false);
        // Models are shown in the garage (0) and modification (1) states only.
        ShowModels(state <= 1);
        // Coin labels and price are rewritten in states 0 to 3; states 4 to 7 leave the text as
        // last written.
        if (state <= 3) UpdateCash();
        if (state == 2 && _modeCheck) _modeCheck->ModeCheck();
        if (state == 3 && _levelCheck) _levelCheck->LevelCheck();
        return;
    }
    // Overlays leave the screen below them as it was.
    switch (CurrentMenuState) {
        case S::SettingsScreen:
            Show(SettingsPanel, true);
            Show(BankPanel, false);
            break;
        // The bank takes the place of the not-enough-coins prompt, which would otherwise stay open
        // with it.
        case S::BankScreen:
            Show(BankPanel, true);
            Show(NotEnoughCoinsPanel, false);
            break;
        case S::NotEnoughCoinScreen:
            Show(NotEnoughCoinsPanel, true);
            break;
        // Unlike the other overlays, loading clears the screen below it too.
        case S::LoadingScreen:
            for (auto* s : screens) Show(*s, false);
            for (auto* o : overlays) Show(*o, o == &LoadingPanel);
            break;
        default:
            // An unknown state changes nothing: returning here also skips hiding the models and
            // rewriting the coins.
            return;
    }
    ShowModels(false);
    UpdateCash();
}

// ---- coins -------------------------------------------------------------------------

void MainMenuNEW::UpdateCash() {
    WriteCoinLabels(P::GetCoinsAmount());
    WritePrice();
}

void MainMenuNEW::VehicleShown() {
    UpdateCash();
}

// Writes the amount it is given, not the stored one, so callers decide which figure is shown.
// Empty label slots are skipped.
void MainMenuNEW::WriteCoinLabels(int amount) {
    const std::string s = std::to_string(amount);
    for (const auto& label : CoinsTexts)
        if (label) label->text = s;
}

// Asks for a rewarded ad without waiting for its outcome; the reward panel opens later, when
// Update finds rewardWatched set. With any nonzero low-end mark the button does nothing, not even
// click.
void MainMenuNEW::Reward_2X() {
    if (PlayerPrefs::GetInt(StoreKeys::LowEndDevice) != 0) return;
    ClickSound();
    if (AdsCallerManager* ads = Ads()) ads->RewardedAdShowMultiple();
    isFreeCash = true;
}

void MainMenuNEW::RewardWatched() {
    Show(RewardVideoWatchedPanel, true);
}

void MainMenuNEW::UpdateCoins() {
    Show(RewardVideoWatchedPanel, false);
    // The labels take each number the count-up reports, not the stored balance. The callback holds
    // this, so it must not run after the menu is destroyed.
    StartCoroutine(CountCoinsUp(kFreeCoins, kCoinCountSeconds, [this](int shown) {
        const std::string s = std::to_string(shown);
        for (const auto& label : CoinsTexts)
            if (label) {
                label->color = platform::Color(255.0f, 255.0f, 255.0f, 1.0f);
                label->text = s;
            }
    }));
    // Timed to the length of the count, to replace the running number with the stored balance.
    Invoke(&MainMenuNEW::FinalCoinLabels, kCoinCountSeconds);
    if (SoundOn() && ClickSource && coinsUpdationSound)
        ClickSource->PlayOneShot(coinsUpdationSound);
}

void MainMenuNEW::FinalCoinLabels() {
    WriteCoinLabels(P::GetCoinsAmount());
}

// ---- level loading -------------------------------------------------------------------

void MainMenuNEW::ShowInterstitial() {
    if (AdsCallerManager* ads = Ads()) ads->ShowInterstitial();
}

// Sets the lowest vehicle index LoadLevel accepts. The value stays until the next call, so a level
// with another requirement has to set it before LoadLevel runs.
void MainMenuNEW::MinCarRequirement(int minRequirement) {
    minCarRequirement = minRequirement;
}

void MainMenuNEW::LoadLevel(int levelNumber) {
    // Compares vehicle indexes, not ownership or price: with a requirement of 3, selected vehicle
    // 2 gets the panel and vehicle 3 starts the level.
    if (P::GetSelectedVehicle() < minCarRequirement) {
        Show(MinCarRequiredPanel, true);
        if (_RequiredCar) _RequiredCar->ApplySprite(levelNumber);
    } else {
        // The level number is passed on as the scene number, so the callers must supply scene
        // numbers, not positions within a mode.
        SceneManager::LoadScene(levelNumber);
        Show(LoadingPanel, true);
    }
    ClickSound();
    if (PlayerPrefs::GetInt(StoreKeys::LowEndDevice) != 1 &&
        PlayerPrefs::GetInt(StoreKeys::ShowAds) == 1)
        ShowInterstitial();
}

// Loads without a vehicle requirement, whatever MinCarRequirement last set. Here too the argument
// is the scene number.
void MainMenuNEW::ParkingLevelLoader(int levelnoo) {
    ClickSound();
    Show(LoadingPanel, true);
    SceneManager::LoadScene(levelnoo);
    if (PlayerPrefs::GetInt(StoreKeys::ShowAds) == 1) ShowInterstitial();
}

// Every level of this mode loads the same scene; the chosen number travels in the stored selection
// instead of in the scene number.
void MainMenuNEW::OTMLevelLoader(int LevelNumber) {
    ClickSound();
    SceneManager::LoadScene(GameScenes::OneTouch);
    OTD_PlayerPrefsManager::SetSelectedLevel(LevelNumber);
    Show(LoadingPanel, true);
    platform::Screen::orientation = platform::ScreenOrientation::Portrait;
}

void MainMenuNEW::CarMode_2D() {
    P::SetSelectedMode(4);
    Show(LoadingPanel, true);
    // The handle is kept so that Update can notice a failed load and take the loading panel down
    // again.
    puzzleLoad_ = SceneManager::LoadSceneAsync(GameScenes::Puzzle);
}

void MainMenuNEW::GotoLevels() {
    ChangeState(S::LevelSelectionScreen);
    PlayerPrefs::SetInt(StoreKeys::GotoLevels, 0);
}

void MainMenuNEW::GotoGarage() {
    // Closed by hand because the layout run by GoTo does not touch this panel.
    Show(MinCarRequiredPanel, false);
    GoTo(S::GarageScreen);
    // ShowVehicle leaves the active model to its caller; the player is here to
    // see the required vehicle, so its model is the one put on display.
    PutOnDisplay(minCarRequirement);
}

void MainMenuNEW::BacktoGarageandModify() {
    // These are the two states in which FixUpGUI shows the models; coming back to any other screen
    // leaves them alone.
    if (previousState == S::GarageScreen || previousState == S::ModificationScreen)
        VehicleParentON();
}

void MainMenuNEW::IncrementLevelTest() {
    P::SetSelectedLevel(P::GetSelectedLevel() + 1);
    // Runs the check at once, so the new selection takes effect without leaving the screen.
    if (_levelCheck) _levelCheck->LevelCheck();
}

void MainMenuNEW::Reflect(platform::ComponentBuilder<MainMenuNEW>& r) {
    // The names follow the state numbers FixUpGUI relies on: the first eight, 0 to 7, are screens
    // and the last four, 8 to 11, are overlays. Reordering them here or in the enum alone would
    // mismatch names and panels.
    platform::EnumNames<MenuState>(
        "GarageScreen ModificationScreen ModeSelectionScreen "
        "LevelSelectionScreen LevelSelectionNEW LevelSelectionTW FifthWheelLevelSelection "
        "OTMLevelSelection SettingsScreen BankScreen NotEnoughCoinScreen LoadingScreen");
    // These three parts register their own members on the same builder; the list below adds the
    // rest.
    MenuShowroom::Reflect(r);
    MenuLevelMaps::Reflect(r);
    MenuSettings::Reflect(r);
    r.FIELD(CurrentMenuState);
    r.FIELD(previousState);
    r.FIELD(RimConfirmationPanel);
    r.FIELD(CamberConfirmationPanel);
    r.FIELD(PaintConfirmationPanel);
    r.FIELD(GaragePanel);
    r.FIELD(ModificationPanel);
    r.FIELD(ModeSelectionPanel);
    r.FIELD(LevelSelectionPanel);
    r.FIELD(LevelSelectionNEWPanel);
    r.FIELD(LevelSelectionTWPanel);
    r.FIELD(FifthWheelLevelSelectionPanel);
    r.FIELD(OTMLevelSelectionPanel);
    r.FIELD(SettingsPanel);
    r.FIELD(BankPanel);
    r.FIELD(NotEnoughCoinsPanel);
    r.FIELD(MinCarRequiredPanel);
    r.FIELD(RewardVideoWatchedPanel);
    r.FIELD(LoadingPanel);
    r.FIELD(QuitPanel);
    r.FIELD(CoinsTexts);
    r.FIELD(click);
    r.FIELD(coinsUpdationSound);
    r.FIELD(ClickSource);
    r.FIELD(musicSource);
    r.FIELD(minCarRequirement);
    r.FIELD(storePageURL);
    r.FIELD(androidDeveloperPageURL);
    r.FIELD(appleDeveloperPageURL);
    r.FIELD(socialPageURL);
    r.FIELD(socialPage2URL);
    r.FIELD(crossPromoURL);
    r.FIELD(_RequiredCar);
    r.FIELD(_ModificationManager);
    r.FIELD(_modeCheck);
    r.FIELD(_levelCheck);  // States and panels.
    // METHOD takes the member's own identifier, so renaming a method also changes the name that
    // scene buttons must use for it.
    r.METHOD(ChangeState);
    r.METHOD(CloseConfirmationPanels);
    r.METHOD(CloseNotEnoughCoins);
    r.METHOD(FixUpGUI);
    r.METHOD(NewModeCheck);
    r.METHOD(InitialChecks);
    r.METHOD(UpdateCash);  // Buttons.
    r.METHOD(GarageButtons);
    r.METHOD(ModificationButtons);
    r.METHOD(ModeSelectionButtons);
    r.METHOD(ParkingLotLevels);
    r.METHOD(ObstacleParkingLevels);
    r.METHOD(FifthWheelParkingLevels);
    r.METHOD(OneTouchModeLevels);
    r.METHOD(CarMode_2D);
    r.METHOD(LevelSelectionButtons);
    r.METHOD(LevelSelectionBtnsNEW);
    r.METHOD(LevelSelectionBtnsTW);
    r.METHOD(LevelSelectionBtns5thWheel);
    r.METHOD(LevelSelectionsBtnsOTM);
    r.METHOD(SettingsButtons);
    r.METHOD(BankButtons);
    r.METHOD(QuitButtons);
    r.METHOD(BuyVehicle);
    r.METHOD(BuyMoreCoins);
    r.METHOD(MinCarRequirement);
    r.METHOD(LoadLevel);
    r.METHOD(ParkingLevelLoader);
    r.METHOD(OTMLevelLoader);
    r.METHOD(GotoLevels);
    r.METHOD(GotoGarage);
    r.METHOD(BacktoGarageandModify);
    r.METHOD(Reward_2X);
    r.METHOD(RewardWatched);
    r.METHOD(UpdateCoins);
    r.METHOD(CrossPromo);
    r.METHOD(IncrementLevelTest);
    r.METHOD(OnClick);
}
