// The controller of the menu scene: which panel is visible, every button of
// the menu, the start-up (first run and later runs), the coin display and the
// free-coins video with its count-up, the way back from a level to the level
// lists, and the loads of the level scenes.
//
// Three collaborators own their state and the handlers that act on it alone:
// the garage showroom (MenuShowroom), the mode and level screens' locks and
// map pages (MenuLevelMaps) and the settings (MenuSettings). The controller
// derives from them so that their fields are its fields in the scene file;
// its button tables are the entry points and call into them.
// MainMenuNEW.cpp holds the start-up, states, panels, coins and loaders,
// MainMenuNEWButtons.cpp the button tables, the back key and the calls into
// the modification shop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "menu/MenuLevelMaps.h"
#include "menu/MenuSettings.h"
#include "menu/MenuShowroom.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"
#include "services/RewardFlags.h"

class ModificationManager;
class RequiredCarSprites;
class UnlockedModeCheck;
class UnlockedLevelCheck;

class MainMenuNEW : public platform::Behaviour,
                    public MenuShowroom,
                    public MenuLevelMaps,
                    public MenuSettings {
public:
    CARPARK_REFLECT(MainMenuNEW);
    enum class MenuState {
        GarageScreen = 0,
        ModificationScreen = 1,
        ModeSelectionScreen = 2,
        LevelSelectionScreen = 3,
        LevelSelectionNEW = 4,
        LevelSelectionTW = 5,
        FifthWheelLevelSelection = 6,
        OTMLevelSelection = 7,
        SettingsScreen = 8,
        BankScreen = 9,
        NotEnoughCoinScreen = 10,
        LoadingScreen = 11,
    };

    // ---- state -----------------------------------------------------------
    MenuState CurrentMenuState = MenuState::GarageScreen;
    MenuState previousState = MenuState::GarageScreen;

    // ---- panels ----------------------------------------------------------
    platform::Ref<platform::GameObject> GaragePanel;
    platform::Ref<platform::GameObject> ModificationPanel;
    platform::Ref<platform::GameObject> ModeSelectionPanel;
    platform::Ref<platform::GameObject> LevelSelectionPanel;
    platform::Ref<platform::GameObject> LevelSelectionNEWPanel;
    platform::Ref<platform::GameObject> LevelSelectionTWPanel;
    platform::Ref<platform::GameObject> FifthWheelLevelSelectionPanel;
    platform::Ref<platform::GameObject> OTMLevelSelectionPanel;
    platform::Ref<platform::GameObject> SettingsPanel;
    platform::Ref<platform::GameObject> BankPanel;
    platform::Ref<platform::GameObject> NotEnoughCoinsPanel;
    platform::Ref<platform::GameObject> MinCarRequiredPanel;
    platform::Ref<platform::GameObject> RewardVideoWatchedPanel;
    platform::Ref<platform::GameObject> LoadingPanel;
    // Asks before the game quits; opened by the back key on the garage.
    platform::Ref<platform::GameObject> QuitPanel;
    // The modification shop's questions before an item is bought.
    platform::Ref<platform::GameObject> RimConfirmationPanel;
    platform::Ref<platform::GameObject> CamberConfirmationPanel;
    platform::Ref<platform::GameObject> PaintConfirmationPanel;

    // ---- labels, sounds ---------------------------------------------------
    std::vector<platform::Ref<platform::Text>> CoinsTexts;
    std::shared_ptr<platform::AudioClip> click;
    std::shared_ptr<platform::AudioClip> coinsUpdationSound;
    platform::Ref<platform::AudioSource> ClickSource;
    platform::Ref<platform::AudioSource> musicSource;

    // The lowest vehicle index the level about to be loaded accepts.
    int minCarRequirement = 0;

    // ---- links (garage buttons 7-10, CrossPromo) -------------------------------
    std::string storePageURL;
    std::string androidDeveloperPageURL;
    std::string appleDeveloperPageURL;
    std::string socialPageURL;
    std::string socialPage2URL;
    std::string crossPromoURL;

    // ---- companions --------------------------------------------------------------
    platform::Ref<RequiredCarSprites> _RequiredCar;
    // The modification shop; skipped while none is assigned.
    platform::Ref<ModificationManager> _ModificationManager;
    platform::Ref<UnlockedModeCheck> _modeCheck;
    platform::Ref<UnlockedLevelCheck> _levelCheck;

    // A free-coins video is pending (paid into "rewardWatched" by the ads manager).
    static inline bool& isFreeCash = RewardFlags::isFreeCash;

    // The values an installation starts with (coins, vehicle 0 owned and
    // selected, career mode, settings, level counters), stored as the menu's
    // first start stores them; a runner that starts a level on a store that
    // never met the menu stores them the same way.
    static void StoreFirstRunValues();

    // ---- engine calls -----------------------------------------------------------
    void Start() override;
    void Update() override;

    // ---- states and panels ------------------------------------------------------
    void ChangeState(MenuState menuState);
    void FixUpGUI();
    void NewModeCheck();
    void InitialChecks();
    void UpdateCash();

    // ---- buttons ----------------------------------------------------------------------
    void GarageButtons(int buttonNumber);
    void ModificationButtons(int buttonNumber);
    void ModeSelectionButtons(int buttonNumber);
    void ParkingLotLevels();
    void ObstacleParkingLevels();
    void FifthWheelParkingLevels();
    void OneTouchModeLevels();
    void CarMode_2D();
    void LevelSelectionButtons(int buttonNumber);
    void LevelSelectionBtnsNEW(int buttonNumber);
    void LevelSelectionBtnsTW(int buttonNumber);
    void LevelSelectionBtns5thWheel(int buttonNumber);
    void LevelSelectionsBtnsOTM(int buttonNumber);
    void SettingsButtons(int buttonNumber);
    void BankButtons(int buttonNumber);
    // The quit question: button 0 (no) closes it; its yes is GarageButtons(0).
    void QuitButtons(int buttonNumber);
    // The buttons of the shop's purchase questions: every question closed.
    void CloseConfirmationPanels();
    // Closing the not-enough-coins panel: back to the shop when the shop
    // opened it, to the garage otherwise.
    void CloseNotEnoughCoins();
    void BuyVehicle();
    void BuyMoreCoins();
    void MinCarRequirement(int minRequirement);
    void LoadLevel(int levelNumber);
    void ParkingLevelLoader(int levelnoo);
    void OTMLevelLoader(int LevelNumber);
    void GotoLevels();
    void GotoGarage();
    void BacktoGarageandModify();
    void Reward_2X();
    void RewardWatched();
    void UpdateCoins();
    void CrossPromo();
    void IncrementLevelTest();
    void OnClick();

private:
    static bool LowEnd();
    static void Show(const platform::Ref<platform::GameObject>& panel, bool on);
    void ClickSound();
    void OnBackKey();
    // The back key on a screen: its back button's handler; the quit
    // question on the garage.
    void BackFromScreen();
    // ChangeState without the work of entering the state (for the garage: the
    // displayed vehicle shown and focused): previous and current state, then
    // the layout.
    void GoTo(MenuState state);
    void Transition(MenuState state);
    void FinalCoinLabels();
    void WriteCoinLabels(int amount);
    static void ShowInterstitial();

    // Start-up pieces.
    void FirstRunSetup();
    void LaterRunSetup();

    // The showroom's labels: the coins and the displayed vehicle's price.
    void VehicleShown() override;

    // Buttons of a three-page level screen: 0 back to the modes, 1 and 2 page.
    void ThreePageButtons(int buttonNumber, PagedMap map);

    // The modification shop: its view and buttons of a category, and what
    // opening it loads (skipped when no shop is assigned).
    void ShopCategory(int view);
    void PrepareShop();

    std::shared_ptr<platform::AsyncOperation> puzzleLoad_;
};
