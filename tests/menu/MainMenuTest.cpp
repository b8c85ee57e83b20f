// The menu controller: start-up, the one-shot flags, the panel layout, the
// free-coins video and the level loads.
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menu/LoadingText.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/sdk/AdsSimulator.h"
#include "services/AdsCallerManager.h"
#include "store/OTD_PlayerPrefsManager.h"
#include "store/PlayerPrefsManager.h"

using namespace platform;
using sdk::AdAction;
using sdk::AdKind;
using sdk::AdsSimulator;
using P = PlayerPrefsManager;
using S = MainMenuNEW::MenuState;

namespace {

// Runs the menu controller against a menu built in code and checks the store, the visible panels,
// the click count, the ad requests and the active build index. A test first writes the preferences
// it needs, then calls MakeMenu and lets a frame pass, because the menu reads the store when it
// starts in that frame. After that it calls the button handlers directly and reads the results
// back. Store, ads counter and scene are shared static state, so StartAds has to come before
// MakeMenu and a second menu in one test sees what the first one stored.
class MainMenuTest : public MenuFixture {
protected:
    // Counts requests to show, as a running total, so a test with several launches compares the
    // sum and not the last launch.
    static int Interstitials() {
        return AdsSimulator::Count(AdKind::Interstitial, AdAction::ShowRequested);
    }
    // The long-lived ads manager of the boot scene, initialised with its ads loaded.
    static void StartAds() {
        GameObject::New("AdsManager")->AddComponent<AdsCallerManager>();
        // This second also runs for a menu that already exists and would carry it past its delayed
        // start-up steps, so build the menu afterwards.
        Engine::Advance(1.0f);
    }
};

TEST_F(MainMenuTest, FirstRunInitialisesTheStoreByDeviceMemory) {
    // 2999 and 3000 sit on either side of the memory limit: the first stores graphics 0, the
    // second 1.
    for (int memory : {2048, 2999, 3000, 6144}) {
        SCOPED_TRACE(memory);
        // Each pass needs an empty store again, otherwise the second memory size would count as a
        // later start.
        Clean();
        DeviceProfile::systemMemorySize = memory;
        Menu m = MakeMenu();
        Frames(1);
        EXPECT_EQ(P::GetCoinsAmount(), 5000);
        EXPECT_TRUE(P::GetUnlockedVehicle(0));
        EXPECT_EQ(P::GetSelectedVehicle(), 0);
        EXPECT_TRUE(P::GetModeUnlocked(0));
        EXPECT_EQ(P::GetSelectedMode(), 0);
        EXPECT_EQ(P::GetControls(), 1);
        EXPECT_EQ(P::GetGraphics(), memory >= 3000 ? 1 : 0);
        // Both memory classes end at quality level 1, so only the stored graphics value above
        // tells them apart.
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 1)
            << "level 1 is stored and applied, or the default";
        // The default of -1 separates a stored 0 from a key that was never written.
        EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("ShowAds", -1), 0);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SoundVolume"), 1.0f);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MusicVolume"), 1.0f);
        for (const char* key : {"LevelUnlockedParking", "LevelUnlockedParkingTW",
                                "LevelUnlocked5thMode", "LevelUnlockedOTM"})
            EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
        // Status 0 means on: the music source plays here, while a stored 1 keeps it silent in the
        // later-start test.
        EXPECT_EQ(m.mm->soundStatus, 0);
        EXPECT_TRUE(m.musicSource->isPlaying());
        EXPECT_EQ(VisiblePanels(m), std::vector<std::string>{"GaragePanel"});
        EXPECT_TRUE(m.vehiclesParent->activeSelf());
        EXPECT_EQ(m.coins[0]->text, "5000");
        EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::NeverSleep);
    }
}

// The first start stores "ShowAds" 0, so its level launch shows no
// interstitial; the next start of the menu stores 1 and the launch shows one.
TEST_F(MainMenuTest, InterstitialsStartWithTheSecondMenuStart) {
    StartAds();
    Menu first = MakeMenu();
    Frames(1);
    // The ad decision is made inside the call, but the scene changes in the following frame, so
    // the two are checked on either side of Frames(1).
    first.mm->LoadLevel(2);
    EXPECT_EQ(Interstitials(), 0);
    Frames(1);
    EXPECT_EQ(ActiveBuildIndex(), 2);

    // Returns to the menu's index by hand and keeps the store, which makes the next menu a second
    // start of the same installation.
    SceneManager::GetActiveScene()->buildIndex = 1;
    Menu second = MakeMenu();
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("ShowAds"), 1);
    EXPECT_EQ(P::GetCoinsAmount(), 5000) << "the first-run coins are paid once";
    second.mm->LoadLevel(3);
    // The total is 1 after two launches, so the first one added nothing.
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_TRUE(second.loading->activeSelf());
    Frames(1);
    EXPECT_EQ(ActiveBuildIndex(), 3);
}

TEST_F(MainMenuTest, LaterStartOpensTheGarageOnTheStoredVehicle) {
    MarkInstalled();
    // Only vehicle 2 is unlocked here; vehicle 0 is found unlocked below because the menu start
    // itself grants it.
    P::SetUnlockedVehicle(2, true);
    P::SetSelectedVehicle(2);
    P::SetGraphics(2);
    PlayerPrefs::SetInt("Sound", 1);
    PlayerPrefs::SetInt("Music", 1);
    Menu m = MakeMenu();
    Frames(1);
    EXPECT_EQ(m.mm->currentVehicle, 2);
    EXPECT_EQ(m.mm->currentlyDisplayedVehicle, 2);
    EXPECT_TRUE(P::GetUnlockedVehicle(0));
    EXPECT_EQ(PlayerPrefs::GetInt("ShowAds"), 1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(m.mm->soundStatus, 1);
    EXPECT_EQ(m.mm->musicStatus, 1);
    EXPECT_FALSE(m.musicSource->isPlaying());
    for (int i = 0; i < kVehicles; ++i) EXPECT_EQ(m.models[i]->activeSelf(), i == 2) << i;
    EXPECT_EQ(m.vehicleName->text, "Car2");
    EXPECT_TRUE(m.lights[2]->activeSelf());
    // Vehicle 2 is already owned, so it can be selected but not bought.
    EXPECT_FALSE(m.buy->interactable);
    EXPECT_TRUE(m.select->interactable);
    // Sound off: the garage buttons make no click.
    Clicks();
    m.mm->GarageButtons(5);
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(MainMenuTest, GotoLevelsOpensTheCareerMapTwoSecondsAfterStart) {
    MarkInstalled();
    PlayerPrefs::SetInt("GotoLevels", 1);
    P::SetSelectedLevel(7);
    Menu m = MakeMenu();
    // 1.9 and then 0.2 seconds step over the two-second mark, showing that the map opens neither
    // at once nor late.
    Engine::Advance(1.9f);
    EXPECT_EQ(VisiblePanels(m), std::vector<std::string>{"GaragePanel"});
    // The flag is cleared when the map opens, not when the menu starts.
    EXPECT_EQ(PlayerPrefs::GetInt("GotoLevels"), 1);
    Engine::Advance(0.2f);
    EXPECT_EQ(VisiblePanels(m), std::vector<std::string>{"LevelSelectionPanel"});
    EXPECT_EQ(m.mm->CurrentMenuState, S::LevelSelectionScreen);
    EXPECT_EQ(PlayerPrefs::GetInt("GotoLevels"), 0);
    // Level 7 lies on the second page, index 1.
    EXPECT_TRUE(Active(m.mm->mapContainer[1])) << "the page of the selected level";
    EXPECT_FALSE(m.vehiclesParent->activeSelf());
}

TEST_F(MainMenuTest, NewModeFlagsOpenTheLastModesScreenAndAreCleared) {
    struct Case {
        std::vector<const char*> flags;
        const char* screen;
    };
    // With two flags set the later mode wins: one-touch over fifth wheel, and fifth wheel over the
    // obstacle mode. All three flags are cleared whichever screen opens.
    const Case cases[] = {
        {{"NewModeeUnlocked"}, "LevelSelectionTWPanel"},
        {{"FifthModeUnlocked", "OneTouchModeUnlocked"}, "OTMLevelSelectionPanel"},
        {{"NewModeeUnlocked", "FifthModeUnlocked"}, "FifthWheelLevelSelectionPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Clean();
        MarkInstalled();
        for (const char* f : c.flags) PlayerPrefs::SetInt(f, 1);
        // The stored 3 is the first index still locked: icon 2 is hidden below and icon 3 stays.
        PlayerPrefs::SetInt("LevelUnlockedOTM", 3);
        Menu m = MakeMenu();
        // 0.9 and then 0.2 seconds bracket a delay of one second, shorter than the two seconds of
        // GotoLevels.
        Engine::Advance(0.9f);
        EXPECT_EQ(VisiblePanels(m), std::vector<std::string>{"GaragePanel"});
        Engine::Advance(0.2f);
        EXPECT_EQ(VisiblePanels(m), std::vector<std::string>{c.screen});
        for (const char* f : {"NewModeeUnlocked", "FifthModeUnlocked", "OneTouchModeUnlocked"})
            EXPECT_EQ(PlayerPrefs::GetInt(f), 0) << f;
        if (std::string(c.screen) == "OTMLevelSelectionPanel") {
            EXPECT_FALSE(Active(m.mm->levelLocksOTM[2]));
            EXPECT_TRUE(Active(m.mm->levelLocksOTM[3]));
        }
    }
}

// Overlays sit over the screen below them and only hide the showroom.
TEST_F(MainMenuTest, OverlaysLeaveTheScreenBelowAndCloseWithoutATransition) {
    MarkInstalled();
    Menu m = MakeMenu();
    Frames(1);
    m.mm->GarageButtons(6);
    EXPECT_EQ(VisiblePanels(m), (std::vector<std::string>{"GaragePanel", "SettingsPanel"}));
    EXPECT_FALSE(m.vehiclesParent->activeSelf());
    m.mm->SettingsButtons(0);
    EXPECT_FALSE(m.settings->activeSelf());
    // Closing the overlay leaves the state machine on the settings with the garage as previous
    // state. BacktoGarageandModify is the step after which the showroom must be visible.
    EXPECT_EQ(m.mm->CurrentMenuState, S::SettingsScreen);
    EXPECT_EQ(m.mm->previousState, S::GarageScreen);
    m.mm->BacktoGarageandModify();
    EXPECT_TRUE(m.vehiclesParent->activeSelf());

    // From the mode screen the coin panel closes over it and the showroom stays away.
    m.mm->GarageButtons(1);
    m.mm->BuyMoreCoins();
    EXPECT_EQ(VisiblePanels(m), (std::vector<std::string>{"ModeSelectionPanel", "BankPanel"}));
    m.mm->BankButtons(0);
    // The same call that ends with a visible showroom in the garage must leave it hidden while the
    // mode screen is up.
    m.mm->BacktoGarageandModify();
    EXPECT_EQ(VisiblePanels(m), std::vector<std::string>{"ModeSelectionPanel"});
    EXPECT_FALSE(m.vehiclesParent->activeSelf());
}

TEST_F(MainMenuTest, HandlersClickFirstAndIgnoreNumbersOutsideTheirTables) {
    MarkInstalled();
    Menu m = MakeMenu();
    Frames(1);
    Clicks();
    // None of these four numbers has an action, yet each handler clicks before it looks at the
    // number, which gives four clicks and no change of screen.
    m.mm->ModeSelectionButtons(8);
    m.mm->LevelSelectionBtnsNEW(3);
    m.mm->LevelSelectionBtns5thWheel(2);
    m.mm->GarageButtons(12);
    EXPECT_EQ(Clicks(), 4);
    EXPECT_EQ(m.mm->CurrentMenuState, S::GarageScreen);
    EXPECT_EQ(VisiblePanels(m), std::vector<std::string>{"GaragePanel"});

    struct Case {
        int button, mode;
    };
    // Buttons 6 and 7 share mode 5, and all five buttons lead to the same level panel.
    for (Case c : {Case{1, 0}, Case{3, 2}, Case{5, 4}, Case{6, 5}, Case{7, 5}}) {
        SCOPED_TRACE(c.button);
        m.mm->ModeSelectionButtons(c.button);
        EXPECT_EQ(P::GetSelectedMode(), c.mode);
        EXPECT_EQ(VisiblePanels(m), std::vector<std::string>{"LevelSelectionNEWPanel"});
    }
    // The previous count emptied the record, so these five clicks belong to the loop alone.
    EXPECT_EQ(Clicks(), 5);
    m.mm->LevelSelectionButtons(1);
    EXPECT_TRUE(m.bank->activeSelf());
    // The mode entries are silent.
    m.mm->ObstacleParkingLevels();
    EXPECT_EQ(P::GetSelectedMode(), 1);
    // The bank opened above is gone too, since the list holds nothing but the new level panel.
    EXPECT_EQ(VisiblePanels(m), std::vector<std::string>{"LevelSelectionTWPanel"});
    // The one click comes from LevelSelectionButtons; ObstacleParkingLevels adds none.
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(MainMenuTest, FreeCoinsCountUpFromTheOldBalanceWithinOneAndAHalfSeconds) {
    MarkInstalled();
    // The installation mark skips the first-run coins, so the balance is exactly 100 and a reward
    // of 2000 must end at 2100.
    P::ChangeCoinsAmount(100);
    StartAds();
    Menu m = MakeMenu();
    Frames(1);
    Clicks();
    m.mm->Reward_2X();
    EXPECT_EQ(Clicks(), 1);
    // The flag is static and stays set while the video is pending; the poll that shows the collect
    // panel resets it.
    EXPECT_TRUE(MainMenuNEW::isFreeCash);
    // The simulated player watches the video to its end; the ads manager pays
    // into "rewardWatched" and the menu's poll shows the collect panel.
    Engine::Advance(1.0f);
    EXPECT_TRUE(m.reward->activeSelf());
    EXPECT_FALSE(MainMenuNEW::isFreeCash);
    EXPECT_EQ(PlayerPrefs::GetInt("rewardWatched"), 0);

    m.mm->UpdateCoins();
    EXPECT_FALSE(m.reward->activeSelf());
    // The store jumps to 2100 immediately while the labels still read 100, so the count-up is
    // display only and cannot lose the reward.
    EXPECT_EQ(P::GetCoinsAmount(), 2100) << "the reward is stored at once";
    int last = 100;
    EXPECT_EQ(m.coins[1]->text, "100");
    // After 88 frames the label must be above 2000 but short of 2100, and three frames later it
    // must be there, so the count ends between frames 89 and 91.
    for (int frame = 0; frame < 88; ++frame) {
        Frames(1);
        const int shown = std::stoi(m.coins[0]->text);
        // Equal values are allowed, as two neighbouring frames may show the same whole number.
        EXPECT_GE(shown, last);
        EXPECT_LT(shown, 2100) << "frame " << frame;
        last = shown;
    }
    EXPECT_GT(last, 2000);
    Frames(3);
    for (Text* label : m.coins) EXPECT_EQ(label->text, "2100");
    // A further second shows that the count stops at the balance and does not run past it.
    Engine::Advance(1.0f);
    for (Text* label : m.coins) EXPECT_EQ(label->text, "2100");
}

TEST_F(MainMenuTest, FreeCoinsAreNotOfferedOnALowEndDevice) {
    MarkInstalled();
    PlayerPrefs::SetInt("LowEndDevice", 1);
    StartAds();
    Menu m = MakeMenu();
    Frames(1);
    Clicks();
    m.mm->Reward_2X();
    // The low-end test comes before the click, so the call leaves no trace at all.
    EXPECT_EQ(Clicks(), 0);
    EXPECT_FALSE(MainMenuNEW::isFreeCash);
    EXPECT_EQ(AdsSimulator::Count(AdKind::RewardedInterstitial, AdAction::ShowRequested), 0);
    // Half a second after start the switches are stored off; the music plays on.
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 0);
    Engine::Advance(0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1);
    // Only the stored values change to off; the running menu keeps its status 0 and its music.
    EXPECT_TRUE(m.musicSource->isPlaying());
    EXPECT_EQ(m.mm->musicStatus, 0);
}

TEST_F(MainMenuTest, LoadLevelBelowTheMinimumVehicleShowsTheRequiredPicture) {
    MarkInstalled();
    StartAds();
    P::SetUnlockedVehicle(2, true);
    P::SetSelectedVehicle(2);
    Menu m = MakeMenu();
    Frames(1);
    Clicks();
    // The selected vehicle 2 is below the minimum 4, so LoadLevel opens the panel with picture 4
    // and starts no load.
    m.mm->MinCarRequirement(4);
    m.mm->LoadLevel(12);
    EXPECT_TRUE(m.minCar->activeSelf());
    EXPECT_EQ(m.requiredCar->CarImage->sprite, m.carSprites[4]);
    EXPECT_FALSE(m.loading->activeSelf());
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Interstitials(), 1) << "the interstitial rule still runs";
    // A load would take effect within a frame, as it does at the end of this test, so two frames
    // are enough to rule it out.
    Frames(2);
    EXPECT_EQ(ActiveBuildIndex(), 1) << "nothing is loaded";

    // The panel's garage button shows the required vehicle.
    m.mm->GotoGarage();
    EXPECT_FALSE(m.minCar->activeSelf());
    EXPECT_EQ(m.mm->CurrentMenuState, S::GarageScreen);
    // The garage moves to the required vehicle 4 and no longer shows the stored choice 2.
    EXPECT_EQ(m.mm->currentVehicle, 4);
    EXPECT_EQ(m.vehicleName->text, "Car4");
    // Vehicle 4 is not owned, so it is offered for sale.
    EXPECT_TRUE(m.buy->interactable);
    for (int i = 0; i < kVehicles; ++i) EXPECT_EQ(m.models[i]->activeSelf(), i == 4) << i;

    // The minimum met, the level loads behind the loading panel.
    m.mm->MinCarRequirement(2);
    m.mm->LoadLevel(12);
    EXPECT_TRUE(m.loading->activeSelf());
    Frames(1);
    EXPECT_EQ(ActiveBuildIndex(), 12);
}

TEST_F(MainMenuTest, LoadersPickTheirSceneAndItsSettings) {
    MarkInstalled();
    StartAds();
    PlayerPrefs::SetInt("LowEndDevice", 1);
    PlayerPrefs::SetInt("ShowAds", 1);  // a low-end start stores it too
    {
        Menu m = MakeMenu();
        Frames(1);
        m.mm->ParkingLevelLoader(20);
        EXPECT_TRUE(m.loading->activeSelf());
        EXPECT_EQ(Interstitials(), 1) << "the parking loader has no low-end test";
        Frames(1);
        EXPECT_EQ(ActiveBuildIndex(), 20);
    }
    {
        // The previous loader left another index active, and the new menu has to begin at 1 for
        // the check to mean anything.
        SceneManager::GetActiveScene()->buildIndex = 1;
        Menu m = MakeMenu();
        Frames(1);
        m.mm->OTMLevelLoader(7);
        // The chosen level travels through the preferences, because the scene loaded is 123 and
        // not 7.
        EXPECT_EQ(OTD_PlayerPrefsManager::GetSelectedLevel(), 7);
        EXPECT_EQ(Screen::orientation, ScreenOrientation::Portrait);
        // Still the one request of the parking loader: this loader adds none on a low-end device.
        EXPECT_EQ(Interstitials(), 1);
        Frames(1);
        EXPECT_EQ(ActiveBuildIndex(), 123);
    }
    {
        SceneManager::GetActiveScene()->buildIndex = 1;
        Menu m = MakeMenu();
        Frames(1);
        m.mm->CarMode_2D();
        EXPECT_EQ(P::GetSelectedMode(), 4);
        EXPECT_TRUE(m.loading->activeSelf());
        Engine::Advance(1.0f);
        EXPECT_EQ(ActiveBuildIndex(), 121);
    }
    {
        // A build without the puzzle: the loading panel goes and the menu stays.
        SceneManager::SetBuildTable({{1, "StandIn1", kStandIn}});
        // The table now lacks index 121, so the load cannot succeed and the menu has to take its
        // loading panel away again.
        SceneManager::GetActiveScene()->buildIndex = 1;
        Menu m = MakeMenu();
        Frames(1);
        m.mm->CarMode_2D();
        Frames(1);
        EXPECT_FALSE(m.loading->activeSelf());
        EXPECT_EQ(ActiveBuildIndex(), 1);
    }
}

TEST_F(MainMenuTest, LoadingTextShowsTheBarsFillAsAWholePercentage) {
    GameObject* bar = GameObject::New("Bar");
    auto* lt = bar->AddComponent<LoadingText>();
    lt->Load = bar->AddComponent<Image>();
    lt->Loadingtext = GameObject::New("Label", bar->transform())->AddComponent<Text>();
    // 0.456 must give 46, which proves rounding, as cutting off would give 45. The first pair
    // names the type that the braced ones then take.
    for (auto [fill, text] : {std::pair{0.456f, "46%"}, {0.0f, "0%"}, {1.0f, "100%"}}) {
        lt->Load->SetFillAmount(fill);
        // The text follows the fill in the frame update, not when the fill is set.
        Frames(1);
        EXPECT_EQ(lt->Loadingtext->text, text);
    }
}

}  // namespace
