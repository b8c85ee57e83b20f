// The menu scenes as shipped (build index 1 and the low-end menu 124), played
// the way a player plays them: taps on the buttons by their place on the
// screen, frames of the headless clock, a fresh store and simulated ads.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "menu/MainMenuNEW.h"
#include "menu/RequiredCarSprites.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/Application.h"
#include "platform/device/DeviceProfile.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/sdk/AdsSimulator.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdsCallerManager.h"
#include "store/PlayerPrefsManager.h"

using namespace platform;
using P = PlayerPrefsManager;
using State = MainMenuNEW::MenuState;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string Log() { return carpark::testing::LogText(); }

using carpark::testing::Obj;

bool Shown(std::string_view path) {
    GameObject* o = Obj(path);
    return o && o->activeInHierarchy();
}

std::string Label(std::string_view path) {
    GameObject* o = Obj(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "<no label at " + std::string(path) + ">";
}

Button* ButtonAt(std::string_view path) {
    GameObject* o = Obj(path);
    return o ? o->GetComponent<Button>() : nullptr;
}

int Interstitials() {
    return sdk::AdsSimulator::Count(sdk::AdKind::Interstitial, sdk::AdAction::ShowRequested);
}

const char* const kCoins = "Canvas/GaragePanel/CoinsBox/CoinsText";
const char* const kCareerMap = "Canvas/LevelSelectionPanel";
const char* const kParking = "Canvas/LevelSelectionNEWPanel";

class MenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() { carpark::testing::CleanStart(); }

    // Opens a menu scene as the game does after boot or a level, and plays
    // its first frame (the controller's start-up).
    static MainMenuNEW* StartMenu(int buildIndex = 1) {
        if (!SceneManager::LoadSceneNow(buildIndex)) return nullptr;
        Engine::Frame(kFrame);
        return GameObject::FindObjectOfType<MainMenuNEW>();
    }
    // The first start of an installation, played until the ads are loaded,
    // so that the test can go on from a later start.
    static void FirstStart() {
        ASSERT_NE(StartMenu(), nullptr) << Log();
        Engine::Advance(1.0f);
    }
    // A press and a release on the object, and the frames that deliver them.
    static void Tap(const std::string& path) {
        ASSERT_TRUE(Input::TapObject(path)) << "nothing to tap at " << path;
        Engine::Advance(0.1f);
    }
};

// ---- start-up -----------------------------------------------------------------------

TEST_F(MenuSceneTest, FirstStartSetsUpTheInstallationAndOpensTheGarage) {
    struct Case {
        int memoryMB;
        int graphics;
    };
    for (const Case& c : {Case{2999, 0}, Case{3000, 1}}) {
        SCOPED_TRACE(c.memoryMB);
        Clean();
        DeviceProfile::systemMemorySize = c.memoryMB;
        MainMenuNEW* menu = StartMenu();
        ASSERT_NE(menu, nullptr) << Log();

        EXPECT_EQ(P::GetCoinsAmount(), 5000);
        EXPECT_TRUE(P::GetUnlockedVehicle(0));
        EXPECT_EQ(P::GetSelectedVehicle(), 0);
        EXPECT_TRUE(P::GetModeUnlocked(0));
        EXPECT_EQ(P::GetSelectedMode(), 0);
        EXPECT_EQ(P::GetControls(), 1);
        EXPECT_EQ(P::GetGraphics(), c.graphics);
        EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("ShowAds", -1), 0);
        for (const char* counter : {"LevelUnlockedParking", "LevelUnlockedParkingTW",
                                    "LevelUnlocked5thMode", "LevelUnlockedOTM"})
            EXPECT_EQ(PlayerPrefs::GetInt(counter, -1), 0) << counter;

        // What the player sees: the garage on the free vehicle, owned.
        EXPECT_EQ(menu->CurrentMenuState, State::GarageScreen);
        EXPECT_TRUE(Shown("Canvas/GaragePanel"));
        EXPECT_FALSE(Shown("Canvas/ModeSelectionPanel"));
        EXPECT_EQ(Label(kCoins), "5000");
        EXPECT_EQ(Label("Canvas/GaragePanel/VehicleName"), "City Hatch");
        EXPECT_FALSE(ButtonAt("Canvas/GaragePanel/Buy")->interactable);
        EXPECT_TRUE(ButtonAt("Canvas/GaragePanel/Select")->interactable);
        EXPECT_TRUE(Shown("Canvas/GaragePanel/Modify"));
        EXPECT_TRUE(Shown("Showroom/VehiclesParent/City Hatch"));
        EXPECT_FALSE(Shown("Showroom/VehiclesParent/Compact"));
        EXPECT_TRUE(Obj("MenuController/MusicSource")->GetComponent<AudioSource>()->isPlaying());
        // The steering highlight follows the stored type: the wheel.
        EXPECT_TRUE(
            Obj("Canvas/SettingsPanel/Window/Wheel/Selected")->GetComponent<Image>()->enabled());
        EXPECT_FALSE(
            Obj("Canvas/SettingsPanel/Window/Buttons/Selected")->GetComponent<Image>()->enabled());

        // Vehicle 0's lamps flash three times and stay lit.
        const char* lamp = "Showroom/VehiclesParent/City Hatch/ShowroomLights/LampLeft";
        Engine::Advance(0.6f);
        EXPECT_TRUE(Shown(lamp));
        Engine::Advance(0.5f);
        EXPECT_FALSE(Shown(lamp));
        Engine::Advance(1.6f);
        EXPECT_TRUE(Shown(lamp));
    }
}

TEST_F(MenuSceneTest, MenuInterstitialsWaitForTheSecondStart) {
    FirstStart();
    Tap("Canvas/GaragePanel/Select");
    Tap("Canvas/ModeSelectionPanel/Modes/Career/Button");
    ASSERT_TRUE(Shown(kParking));
    Tap(std::string(kParking) + "/Pages/Page0/Level1/Button");
    EXPECT_EQ(Interstitials(), 0) << "the first start of an installation shows none";
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 2) << Log();

    // Back in the menu, a later start: the same level now brings an interstitial.
    ASSERT_NE(StartMenu(), nullptr) << Log();
    EXPECT_EQ(PlayerPrefs::GetInt("ShowAds"), 1);
    Engine::Advance(0.5f);
    Tap("Canvas/GaragePanel/Select");
    Tap("Canvas/ModeSelectionPanel/Modes/Career/Button");
    Tap(std::string(kParking) + "/Pages/Page0/Level1/Button");
    EXPECT_EQ(Interstitials(), 1) << Log();
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 2);
}

TEST_F(MenuSceneTest, LaterStartOpensOnTheStoredVehicle) {
    FirstStart();
    P::SetUnlockedVehicle(4, true);
    P::SetSelectedVehicle(4);
    MainMenuNEW* menu = StartMenu();
    ASSERT_NE(menu, nullptr) << Log();

    EXPECT_EQ(menu->currentVehicle, 4);
    EXPECT_EQ(P::GetCoinsAmount(), 5000) << "no second first-run bonus";
    EXPECT_EQ(Label("Canvas/GaragePanel/VehicleName"), "Estate");
    EXPECT_EQ(Label("Canvas/GaragePanel/PriceBox/PriceText"), "7500");
    EXPECT_TRUE(Shown("Showroom/VehiclesParent/Estate"));
    EXPECT_FALSE(Shown("Showroom/VehiclesParent/City Hatch"));
    EXPECT_TRUE(Shown("Showroom/VehiclesParent/Estate/ShowroomLights/LampLeft"))
        << "an owned vehicle is lit";
    EXPECT_FALSE(ButtonAt("Canvas/GaragePanel/Buy")->interactable);
    // The rig glides to the vehicle's viewing point within a second.
    Engine::Advance(1.1f);
    const Vector3 rig = Obj("CameraRig")->transform()->position();
    const Vector3 point = Obj("Showroom/ViewPoints/Point4")->transform()->position();
    EXPECT_LT(Vector3::Distance(rig, point), 0.01f);
}

TEST_F(MenuSceneTest, ReturningToTheCareerMapOpensThePageOfTheSelectedLevel) {
    struct Case {
        int selectedLevel;
        int page;  // -1: no page
    };
    for (const Case& c : {Case{0, 0}, Case{12, 2}, Case{30, -1}}) {
        SCOPED_TRACE(c.selectedLevel);
        Clean();
        FirstStart();
        P::SetSelectedLevel(c.selectedLevel);
        PlayerPrefs::SetInt("GotoLevels", 1);
        MainMenuNEW* menu = StartMenu();
        ASSERT_NE(menu, nullptr) << Log();

        Engine::Advance(1.9f);
        EXPECT_TRUE(Shown("Canvas/GaragePanel")) << "the garage comes first";
        EXPECT_FALSE(Shown(kCareerMap));
        Engine::Advance(0.2f);
        EXPECT_TRUE(Shown(kCareerMap));
        EXPECT_FALSE(Shown("Canvas/GaragePanel"));
        EXPECT_EQ(PlayerPrefs::GetInt("GotoLevels", -1), 0);
        for (int p = 0; p < 6; ++p)
            EXPECT_EQ(Shown(std::string(kCareerMap) + "/Map/Chapter" + std::to_string(p + 1)),
                      p == c.page)
                << p;
        if (c.page >= 0) {
            EXPECT_EQ(menu->counter, c.page);
            // The next level to play is the one that pulses.
            const std::string next = std::string(kCareerMap) + "/Map/Chapter" +
                                     std::to_string(c.page + 1) + "/Level" +
                                     std::to_string(c.selectedLevel + 1) + "/Button";
            auto* pulse = Obj(next)->GetComponent<TweenAnimation>();
            EXPECT_TRUE(pulse->tween().IsPlaying());
        }
    }
}

TEST_F(MenuSceneTest, TwoNewModesTogetherEndOnTheOneTouchScreen) {
    FirstStart();
    PlayerPrefs::SetInt("FifthModeUnlocked", 1);
    PlayerPrefs::SetInt("OneTouchModeUnlocked", 1);
    MainMenuNEW* menu = StartMenu();
    ASSERT_NE(menu, nullptr) << Log();

    Engine::Advance(0.9f);
    EXPECT_TRUE(Shown("Canvas/GaragePanel"));
    Engine::Advance(0.2f);
    EXPECT_EQ(menu->CurrentMenuState, State::OTMLevelSelection);
    EXPECT_TRUE(Shown("Canvas/OTMLevelSelectionPanel"));
    EXPECT_FALSE(Shown("Canvas/FifthWheelLevelSelectionPanel"));
    EXPECT_FALSE(Shown("Canvas/GaragePanel"));
    EXPECT_EQ(PlayerPrefs::GetInt("FifthModeUnlocked", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("OneTouchModeUnlocked", -1), 0);
    // No one-touch level is open yet: the row rests at its start.
    auto* row =
        dynamic_cast<RectTransform*>(Obj("Canvas/OTMLevelSelectionPanel/View/Row")->transform());
    EXPECT_FLOAT_EQ(row->anchoredPosition().x, 5590.0f);
    EXPECT_EQ(Label("Canvas/OTMLevelSelectionPanel/Progress"), "0/20");
}

// The back key from the career map, where a level's level-list option
// lands, back to the garage and its quit question; every overlay closes first.
TEST_F(MenuSceneTest, BackKeyStepsBackAScreenClosesOverlaysAndAsksBeforeQuitting) {
    FirstStart();
    PlayerPrefs::SetInt("GotoLevels", 1);
    ASSERT_NE(StartMenu(), nullptr) << Log();
    Engine::Advance(2.2f);
    ASSERT_TRUE(Shown(kCareerMap));

    const char* const mode = "Canvas/ModeSelectionPanel";
    const char* const garage = "Canvas/GaragePanel";
    const char* const quit = "Canvas/QuitPanel";
    const char* const vehicles = "Showroom/VehiclesParent";
    struct Step {
        const char* tap;  // null: the back key
        const char* shown;
        const char* hidden;
    } steps[] = {
        {"Canvas/LevelSelectionPanel/Bank", "Canvas/BankPanel", nullptr},
        {nullptr, kCareerMap, "Canvas/BankPanel"},
        {nullptr, mode, kCareerMap},
        {"Canvas/ModeSelectionPanel/Modes/Career/Button", kParking, nullptr},
        {nullptr, mode, kParking},
        {nullptr, garage, mode},
        {"Canvas/GaragePanel/Modify", "Canvas/ModificationPanel", nullptr},
        {nullptr, garage, "Canvas/ModificationPanel"},
        {"Canvas/GaragePanel/Settings", "Canvas/SettingsPanel", vehicles},
        {nullptr, vehicles, "Canvas/SettingsPanel"},
        {"Canvas/GaragePanel/AddCoins", "Canvas/BankPanel", vehicles},
        {nullptr, garage, "Canvas/BankPanel"},
        {nullptr, quit, nullptr},
        {nullptr, garage, quit},
        {nullptr, quit, nullptr},
        {"Canvas/QuitPanel/Window/No", garage, quit},
        {nullptr, quit, nullptr},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(std::to_string(i) + (s.tap ? std::string(": tap ") + s.tap : ": back"));
        if (s.tap) {
            Tap(s.tap);
        } else {
            Input::SetKey(KeyCode::Escape, true);
            Engine::Frame(kFrame);
            Input::SetKey(KeyCode::Escape, false);
            Engine::Frame(kFrame);
        }
        EXPECT_TRUE(Shown(s.shown));
        EXPECT_FALSE(s.hidden && Shown(s.hidden)) << s.hidden;
        EXPECT_FALSE(Application::isQuitRequested());
    }
    Tap("Canvas/QuitPanel/Window/Yes");
    EXPECT_TRUE(Application::isQuitRequested());
}

// ---- the garage -------------------------------------------------------------------------

TEST_F(MenuSceneTest, BuyingNeedsTheWholePrice) {
    struct Case {
        int coins;
        bool bought;
    };
    // The fourth vehicle costs 5000.
    for (const Case& c : {Case{5000, true}, Case{4999, false}}) {
        SCOPED_TRACE(c.coins);
        Clean();
        FirstStart();
        P::ChangeCoinsAmount(c.coins - P::GetCoinsAmount());
        MainMenuNEW* menu = StartMenu();
        ASSERT_NE(menu, nullptr) << Log();
        for (int i = 0; i < 3; ++i) Tap("Canvas/GaragePanel/Next");
        ASSERT_EQ(Label("Canvas/GaragePanel/VehicleName"), "Sport Coupe");
        EXPECT_EQ(Label("Canvas/GaragePanel/PriceBox/PriceText"), "5000");
        EXPECT_TRUE(Shown("Canvas/GaragePanel/PriceBox/Lock")) << "a vehicle not owned shows its lock";
        EXPECT_TRUE(ButtonAt("Canvas/GaragePanel/Buy")->interactable);
        EXPECT_FALSE(ButtonAt("Canvas/GaragePanel/Select")->interactable);
        EXPECT_FALSE(Shown("Canvas/GaragePanel/Modify"));

        Tap("Canvas/GaragePanel/Buy");
        EXPECT_EQ(P::GetUnlockedVehicle(3), c.bought);
        EXPECT_EQ(P::GetSelectedVehicle(), c.bought ? 3 : 0);
        EXPECT_EQ(P::GetCoinsAmount(), c.bought ? 0 : c.coins);
        EXPECT_EQ(Shown("Canvas/NotEnoughCoinsPanel"), !c.bought);
        if (c.bought) {
            EXPECT_EQ(Label(kCoins), "0");
            EXPECT_FALSE(Shown("Canvas/GaragePanel/PriceBox/Lock"));
            EXPECT_FALSE(ButtonAt("Canvas/GaragePanel/Buy")->interactable);
            EXPECT_TRUE(ButtonAt("Canvas/GaragePanel/Select")->interactable);
            EXPECT_TRUE(Shown("Canvas/GaragePanel/Modify"));
            Engine::Advance(2.6f);
            EXPECT_TRUE(Shown("Showroom/VehiclesParent/Sport Coupe/ShowroomLights/LampRight"));
        } else {
            EXPECT_TRUE(Debug::Contains("CANT BUY IT NOW"));
            EXPECT_EQ(menu->CurrentMenuState, State::NotEnoughCoinScreen);
            EXPECT_FALSE(Shown("Showroom/VehiclesParent")) << "the overlay hides the showroom";
            // Closing it is back to the garage with the vehicle still on show.
            Tap("Canvas/NotEnoughCoinsPanel/Window/Close");
            EXPECT_FALSE(Shown("Canvas/NotEnoughCoinsPanel"));
            EXPECT_TRUE(Shown("Showroom/VehiclesParent/Sport Coupe"));
            EXPECT_EQ(menu->CurrentMenuState, State::GarageScreen);
        }
    }
}

TEST_F(MenuSceneTest, PagingStopsAtBothEnds) {
    MainMenuNEW* menu = StartMenu();
    ASSERT_NE(menu, nullptr) << Log();

    Tap("Canvas/GaragePanel/Prev");
    EXPECT_EQ(menu->currentVehicle, 0);
    EXPECT_EQ(Label("Canvas/GaragePanel/VehicleName"), "City Hatch");
    for (int i = 0; i < 11; ++i) Tap("Canvas/GaragePanel/Next");
    EXPECT_EQ(menu->currentVehicle, 9);
    EXPECT_EQ(Label("Canvas/GaragePanel/VehicleName"), "Limousine");
    EXPECT_EQ(Label("Canvas/GaragePanel/PriceBox/PriceText"), "25000");
    EXPECT_TRUE(Shown("Showroom/VehiclesParent/Limousine"));
    EXPECT_FALSE(Shown("Showroom/VehiclesParent/Off Roader"));

    // The chaptered map: six pages.
    menu->GotoLevels();
    const std::string map = std::string(kCareerMap) + "/Map/Chapter";
    Tap(std::string(kCareerMap) + "/Prev");
    EXPECT_TRUE(Shown(map + "1"));
    for (int i = 0; i < 7; ++i) Tap(std::string(kCareerMap) + "/Next");
    EXPECT_EQ(menu->counter, 5);
    EXPECT_TRUE(Shown(map + "6"));
    EXPECT_FALSE(Shown(map + "5"));

    // The parking screen: three pages.
    Tap(std::string(kCareerMap) + "/Back");
    Tap("Canvas/ModeSelectionPanel/Modes/Career/Button");
    const std::string pages = std::string(kParking) + "/Pages/Page";
    Tap(std::string(kParking) + "/Prev");
    EXPECT_TRUE(Shown(pages + "0"));
    for (int i = 0; i < 4; ++i) Tap(std::string(kParking) + "/Next");
    EXPECT_EQ(menu->counterr, 2);
    EXPECT_TRUE(Shown(pages + "2"));
    EXPECT_FALSE(Shown(pages + "1"));
}

TEST_F(MenuSceneTest, FreeCoinsCountUpFromTheOldBalance) {
    FirstStart();
    P::ChangeCoinsAmount(100 - P::GetCoinsAmount());
    ASSERT_NE(StartMenu(), nullptr) << Log();
    Engine::Advance(0.5f);
    ASSERT_EQ(Label(kCoins), "100");

    Tap("Canvas/GaragePanel/FreeCoins");
    EXPECT_TRUE(MainMenuNEW::isFreeCash);
    // The video plays and pays; the menu then offers the coins.
    Engine::Advance(1.0f);
    ASSERT_TRUE(Shown("Canvas/RewardVideoWatchedPanel")) << Log();
    EXPECT_EQ(P::GetCoinsAmount(), 100) << "paid when collected";

    ASSERT_TRUE(Input::TapObject("Canvas/RewardVideoWatchedPanel/Window/Collect"));
    std::vector<int> shown;
    float collectedAt = -1.0f;
    for (float t = 0.0f; t < 1.6f; t += kFrame) {
        Engine::Frame(kFrame);
        if (collectedAt < 0.0f && P::GetCoinsAmount() == 2100) collectedAt = t;
        if (collectedAt >= 0.0f) shown.push_back(std::stoi(Label(kCoins)));
    }
    ASSERT_GE(collectedAt, 0.0f) << "the balance is stored at once";
    EXPECT_FALSE(Shown("Canvas/RewardVideoWatchedPanel"));
    ASSERT_GT(shown.size(), 60u);
    EXPECT_LT(shown.front(), 300) << "starts near the old balance";
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_GE(shown[i], shown[i - 1]) << "never counts down";
    // Still counting after 1.33 s (80 frames); every label reads the balance
    // once 1.5 s (90 frames) have passed.
    EXPECT_LT(shown[80], 2100);
    EXPECT_GT(shown[80], 1500);
    EXPECT_EQ(shown[91], 2100);
    for (const char* other : {"Canvas/ModeSelectionPanel/CoinsBox/CoinsText",
                              "Canvas/BankPanel/Window/CoinsBox/CoinsText"})
        EXPECT_EQ(Label(other), "2100") << other;
    EXPECT_EQ(P::GetCoinsAmount(), 2100);
}

// A banner is a view above the game: the rectangle banner, bottom left, lies
// over the rate button, and a tap there goes to the ad, not to the button.
TEST_F(MenuSceneTest, ShownBannerTakesTheTapsOnTheButtonItCovers) {
    const char* rate = "Canvas/GaragePanel/Rate";
    FirstStart();
    AdsCallerManager* ads = AdsCallerManager::Instance();
    ASSERT_NE(ads, nullptr);
    ads->ShowBanner_2();
    Tap(rate);
    EXPECT_TRUE(Application::OpenedURLs().empty()) << "the store page stays closed";
    EXPECT_EQ(sdk::AdsSimulator::Count(sdk::AdKind::Banner, sdk::AdAction::Clicked), 1);

    ads->HideBanner_2();
    Tap(rate);
    EXPECT_EQ(Application::OpenedURLs().size(), 1u);
    EXPECT_EQ(sdk::AdsSimulator::Count(sdk::AdKind::Banner, sdk::AdAction::Clicked), 1);
}

// ---- modes and levels --------------------------------------------------------------------

TEST_F(MenuSceneTest, ModeLocksFollowTheProgress) {
    const char* obstacle = "Canvas/ModeSelectionPanel/Modes/Obstacle/Lock";
    const char* fifth = "Canvas/ModeSelectionPanel/Modes/FifthWheel/Lock";
    struct Case {
        int parking, obstacleLevels;
        bool obstacleUnlocked;
        bool obstacleLockAtStart, fifthLockAtStart, obstacleLockOnScreen;
    };
    const Case cases[] = {
        {7, 0, false, true, true, true},
        {8, 0, false, false, true, true},  // hidden at start; the mode itself opens at 9
        {9, 0, true, false, true, false},
        {3, 8, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.parking << " career, " << c.obstacleLevels << " obstacle levels");
        Clean();
        FirstStart();
        PlayerPrefs::SetInt("LevelUnlockedParking", c.parking);
        PlayerPrefs::SetInt("LevelUnlockedParkingTW", c.obstacleLevels);
        if (c.obstacleUnlocked) P::SetModeUnlocked(1);
        ASSERT_NE(StartMenu(), nullptr) << Log();
        EXPECT_EQ(Obj(obstacle)->activeSelf(), c.obstacleLockAtStart);
        EXPECT_EQ(Obj(fifth)->activeSelf(), c.fifthLockAtStart);

        // On the mode screen the locks follow which modes are open.
        Tap("Canvas/GaragePanel/Select");
        EXPECT_EQ(Shown(obstacle), c.obstacleLockOnScreen);
        EXPECT_FALSE(Shown("Canvas/ModeSelectionPanel/Modes/Career/Lock"));
        // A locked mode takes no tap: the lock lies over its card.
        Tap("Canvas/ModeSelectionPanel/Modes/Obstacle/Button");
        EXPECT_EQ(Shown("Canvas/LevelSelectionTWPanel"), !c.obstacleLockOnScreen);
    }
}

TEST_F(MenuSceneTest, CareerLevelsOpenWithTheCounterOnTheirPages) {
    FirstStart();
    // All thirty missions are built (build indices 2 to 31). The counter is
    // the number cleared: with twenty-one, missions up to 22 are open, the
    // last of them on the third page, and the one after it locked.
    PlayerPrefs::SetInt("LevelUnlockedParking", 21);
    // The late missions want one of the big vehicles.
    PlayerPrefsManager::SetUnlockedVehicle(9, true);
    PlayerPrefsManager::SetSelectedVehicle(9);
    ASSERT_NE(StartMenu(), nullptr) << Log();
    Tap("Canvas/GaragePanel/Select");
    Tap("Canvas/ModeSelectionPanel/Modes/Career/Button");
    const std::string page = std::string(kParking) + "/Pages/Page0/Level";
    const std::string page1 = std::string(kParking) + "/Pages/Page1/Level";
    const std::string page2 = std::string(kParking) + "/Pages/Page2/Level";
    EXPECT_FALSE(Shown(page + "2/Lock"));
    Tap(std::string(kParking) + "/Next");
    EXPECT_FALSE(Shown(page1 + "20/Lock"));
    Tap(std::string(kParking) + "/Next");
    EXPECT_FALSE(Shown(page2 + "21/Lock"));
    EXPECT_FALSE(Shown(page2 + "22/Lock"));
    EXPECT_TRUE(ButtonAt(page2 + "22/Button")->interactable);
    EXPECT_TRUE(Shown(page2 + "23/Lock"));
    EXPECT_TRUE(Shown(page2 + "30/Lock"));
    EXPECT_EQ(Label(std::string(kParking) + "/Progress"), "21/30");

    // The lock lies over the button and takes the tap.
    Tap(page2 + "23/Button");
    Engine::Advance(0.2f);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 1) << "a locked level loads nothing";
    EXPECT_FALSE(Shown("Canvas/LoadingPanel"));

    Tap(page2 + "22/Button");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 23) << Log();
}

// Missions 26-30 want the largest vehicle, as mission 25 does. The panel's
// picture table ends at mission 25, so their buttons put up its picture
// first: the panel never keeps a picture an earlier level left.
TEST_F(MenuSceneTest, TheLastCareerMissionsShowTheLargestVehicleOnThePanel) {
    FirstStart();
    PlayerPrefs::SetInt("LevelUnlockedParking", 30);
    MainMenuNEW* menu = StartMenu();
    ASSERT_NE(menu, nullptr) << Log();
    Tap("Canvas/GaragePanel/Select");
    Tap("Canvas/ModeSelectionPanel/Modes/Career/Button");
    Tap(std::string(kParking) + "/Next");
    Tap(std::string(kParking) + "/Next");
    const std::string page2 = std::string(kParking) + "/Pages/Page2/Level";
    auto* picture = Obj("Canvas/MinCarRequiredPanel/Window/CarImage")->GetComponent<Image>();
    auto* sprites = Obj("MenuController")->GetComponent<RequiredCarSprites>();
    // The panel's cover takes taps; the buttons are pressed under it.
    const struct {
        int mission, vehicle;
    } cases[] = {{22, 8}, {27, 9}, {23, 8}, {30, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.mission));
        ButtonAt(page2 + std::to_string(c.mission) + "/Button")->Press();
        EXPECT_EQ(menu->minCarRequirement, c.vehicle);
        EXPECT_TRUE(Shown("Canvas/MinCarRequiredPanel"));
        EXPECT_EQ(picture->sprite, sprites->CarSprite[static_cast<size_t>(c.vehicle)]);
    }
    Engine::Advance(0.2f);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 1) << "nothing is loaded";
}

// The fifth-wheel screen lists missions 1-12 (build indices 105-116); the
// counter is the number cleared, so the one after them is open too.
TEST_F(MenuSceneTest, TheFifthWheelScreenOpensItsMissionsByTheCounter) {
    FirstStart();
    PlayerPrefsManager::SetModeUnlocked(2);
    PlayerPrefs::SetInt("LevelUnlocked5thMode", 3);
    ASSERT_NE(StartMenu(), nullptr) << Log();
    Tap("Canvas/GaragePanel/Select");
    Tap("Canvas/ModeSelectionPanel/Modes/FifthWheel/Button");
    ASSERT_TRUE(Shown("Canvas/FifthWheelLevelSelectionPanel"));
    EXPECT_EQ(PlayerPrefsManager::GetSelectedMode(), 2);
    const std::string row = "Canvas/FifthWheelLevelSelectionPanel/Scroll/Viewport/Content/Level";
    EXPECT_FALSE(Shown(row + "4/Lock"));
    EXPECT_TRUE(Shown(row + "5/Lock"));
    EXPECT_TRUE(Shown(row + "12/Lock"));
    EXPECT_EQ(Label("Canvas/FifthWheelLevelSelectionPanel/Progress"), "3/12");
    ButtonAt(row + "4/Button")->Press();
    Engine::Advance(0.1f);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 108) << Log();
}

// The obstacle screen lists missions 1-24 (build indices 54-77) on three
// pages of eight; the counter opens the one after those cleared, and each
// open button loads the mission its number names.
TEST_F(MenuSceneTest, TheObstacleScreenOpensEachMissionByTheCounter) {
    const std::string panel = "Canvas/LevelSelectionTWPanel";
    for (int n : {1, 2, 8, 9, 12}) {
        SCOPED_TRACE("obstacle mission " + std::to_string(n));
        Clean();
        FirstStart();
        PlayerPrefsManager::SetModeUnlocked(1);
        PlayerPrefs::SetInt("LevelUnlockedParkingTW", n - 1);
        ASSERT_NE(StartMenu(), nullptr) << Log();
        Tap("Canvas/GaragePanel/Select");
        Tap("Canvas/ModeSelectionPanel/Modes/Obstacle/Button");
        ASSERT_TRUE(Shown(panel));
        EXPECT_EQ(PlayerPrefsManager::GetSelectedMode(), 1);
        EXPECT_EQ(Label(panel + "/Progress"), std::to_string(n - 1) + "/24");
        const int page = (n - 1) / 8;
        for (int p = 0; p < page; ++p) Tap(panel + "/Next");
        const std::string level = panel + "/Pages/Page" + std::to_string(page) + "/Level";
        if (n > 1) {
            EXPECT_FALSE(Shown(level + std::to_string(n) + "/Lock"));
        }
        if (n % 8 != 0) {
            EXPECT_TRUE(Shown(level + std::to_string(n + 1) + "/Lock")) << "the next one stays locked";
        }
        ButtonAt(level + std::to_string(n) + "/Button")->Press();
        Engine::Advance(0.1f);
        EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, n + 53) << Log();
    }
}

TEST_F(MenuSceneTest, ALevelAboveTheSelectedVehicleShowsTheVehicleItNeeds) {
    FirstStart();
    P::SetUnlockedVehicle(2, true);
    P::SetSelectedVehicle(2);
    P::SetSelectedLevel(10);
    PlayerPrefs::SetInt("GotoLevels", 1);
    // Mission 11 (build index 12, vehicle 4 or better) has no scene yet: its
    // button carries its bindings and opens once the scene is in the build
    // table. Here a stand-in scene takes that place and the button is opened
    // by hand, as the next run of the scene script will leave it.
    std::vector<BuildEntry> table = SceneManager::BuildTable();
    table.push_back({12, "Mission11", "scenes/level/MenuStandIn.json"});
    SceneManager::SetBuildTable(table);
    MainMenuNEW* menu = StartMenu();
    ASSERT_NE(menu, nullptr) << Log();
    Engine::Advance(2.1f);
    ASSERT_TRUE(Shown(kCareerMap));
    const std::string slot = std::string(kCareerMap) + "/Map/Chapter3/Level11";
    ASSERT_TRUE(Shown(slot));
    Obj(slot + "/Lock")->SetActive(false);
    ButtonAt(slot + "/Button")->interactable = true;

    Tap(slot + "/Button");
    EXPECT_EQ(menu->minCarRequirement, 4);
    EXPECT_TRUE(Shown("Canvas/MinCarRequiredPanel"));
    auto* picture = Obj("Canvas/MinCarRequiredPanel/Window/CarImage")->GetComponent<Image>();
    auto* sprites = Obj("MenuController")->GetComponent<RequiredCarSprites>();
    EXPECT_EQ(picture->sprite, sprites->CarSprite[4]);
    EXPECT_EQ(Interstitials(), 1) << "the interstitial rule runs all the same";
    Engine::Advance(0.2f);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 1) << "nothing is loaded";

    // The panel's button takes the player to that vehicle in the garage.
    Tap("Canvas/MinCarRequiredPanel/Window/Garage");
    EXPECT_FALSE(Shown("Canvas/MinCarRequiredPanel"));
    EXPECT_TRUE(Shown("Canvas/GaragePanel"));
    EXPECT_EQ(menu->currentVehicle, 4);
    EXPECT_EQ(Label("Canvas/GaragePanel/VehicleName"), "Estate");
    EXPECT_TRUE(ButtonAt("Canvas/GaragePanel/Buy")->interactable);
}

// ---- the low-end device ---------------------------------------------------------------------

TEST_F(MenuSceneTest, ALowEndPhoneBootsIntoTheLowEndMenuAndStoresTheAudioOff) {
    DeviceProfile::systemMemorySize = 1024;
    ASSERT_NE(SceneManager::LoadSceneNow(0), nullptr) << Log();
    float menuStart = -1.0f;
    for (int i = 0; i < 60 && menuStart < 0.0f; ++i) {
        Engine::Frame(kFrame);
        if (SceneManager::GetActiveScene()->buildIndex == 124) menuStart = Time::time;
    }
    ASSERT_GE(menuStart, 0.0f) << Log();
    EXPECT_EQ(PlayerPrefs::GetInt("LowEndDevice"), 1);
    Engine::Frame(kFrame);
    ASSERT_NE(GameObject::FindObjectOfType<MainMenuNEW>(), nullptr);

    // The first start stores sound and music on; half a second later the
    // low-end check stores both off while the music plays on.
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), 0);
    Engine::Advance(menuStart + 0.4f - Time::time);
    EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), 0);
    Engine::Advance(0.2f);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), 1);
    EXPECT_TRUE(Obj("MenuController/MusicSource")->GetComponent<AudioSource>()->isPlaying());

    // No ads on this tier: no free-coins offer and no banner, though the
    // services of the boot scene are there (the review prompt is used).
    EXPECT_EQ(Obj("Canvas/GaragePanel/FreeCoins"), nullptr);
    EXPECT_EQ(GameObject::FindObjectsOfType<AdsCallerManager>().size(), 1u);
    EXPECT_TRUE(sdk::AdsSimulator::VisibleBanners().empty());
    EXPECT_TRUE(Shown("Canvas/GaragePanel"));
}


// The low-end menu sets the graphics level by the device's memory at every
// start; the full menu keeps what the player chose in the settings.
TEST_F(MenuSceneTest, OnlyTheLowEndMenuOverridesTheStoredGraphicsLevel) {
    struct Case {
        int menu;
        int memoryMB;
        int graphics;
        float far;
    };
    const Case cases[] = {{124, 1999, 0, 70.0f}, {124, 2000, 1, 150.0f}, {1, 1999, 2, 150.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "menu " << c.menu << ", " << c.memoryMB << " MB");
        Clean();
        DeviceProfile::systemMemorySize = c.memoryMB;
        ASSERT_NO_FATAL_FAILURE(FirstStart());
        P::SetGraphics(2);
        QualitySettings::SetQualityLevel(2);
        ASSERT_NE(StartMenu(c.menu), nullptr) << Log();
        EXPECT_EQ(P::GetGraphics(), c.graphics);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.graphics);
        EXPECT_EQ(Obj("CameraRig/Main Camera")->GetComponent<Camera>()->farClipPlane, c.far);
    }
}

}  // namespace
