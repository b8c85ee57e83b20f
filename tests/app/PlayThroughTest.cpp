// The game from its first scene, played through its screens by taps as a
// player would: boot, garage, career parking, level 1 driven into its bay by
// the autopilot, and back to the menu, where the progress shows.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <functional>
#include <sstream>
#include <string>

#include "app/game/Autopilot.h"
#include "app/game/Game.h"
#include "app/game/LevelReport.h"
#include "level/GameControllerNEW.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/DeviceProfile.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/SdkSimulators.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using namespace platform;

namespace {

std::string Log() { return carpark::testing::LogText(); }

class PlayThroughTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() { carpark::testing::CleanStart(); }

    // Frames until `done` holds, at most `seconds` of game time.
    static bool Until(const std::function<bool()>& done, float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            if (done()) return true;
            Engine::Frame(1.0f / 60.0f);
        }
        return done();
    }
    static int ActiveScene() {
        Scene* s = SceneManager::GetActiveScene();
        return s ? s->buildIndex : -1;
    }
    static bool Shown(const char* path) {
        GameObject* go = GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    // The device's back key pressed and let go.
    static void Back() {
        Input::SetKey(KeyCode::Escape, true);
        Engine::Frame(1.0f / 60.0f);
        Input::SetKey(KeyCode::Escape, false);
        Engine::Frame(1.0f / 60.0f);
    }
    // A tap where the object is on screen, then a few frames for the screen to follow.
    static void Tap(const char* path) {
        ASSERT_TRUE(Input::TapObject(path)) << path << "\n" << Log();
        Engine::Advance(0.2f);
    }
};

constexpr const char* kSelect = "Canvas/GaragePanel/Select";
constexpr const char* kCareer = "Canvas/ModeSelectionPanel/Modes/Career/Button";
constexpr const char* kParkingPanel = "Canvas/LevelSelectionNEWPanel";
constexpr const char* kLevel1 = "Canvas/LevelSelectionNEWPanel/Pages/Page0/Level1/Button";
constexpr const char* kLevel2Lock = "Canvas/LevelSelectionNEWPanel/Pages/Page0/Level2/Lock";
constexpr const char* kGarageCoins = "Canvas/GaragePanel/CoinsBox/CoinsText";

TEST_F(PlayThroughTest, BootGarageCareerLevelOneClearAndBackToTheMenu) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0)) << Log();
    ASSERT_TRUE(Until([] { return ActiveScene() == 1; }, 5.0f)) << "boot loads the menu\n" << Log();
    Engine::Advance(1.5f);
    EXPECT_EQ(PlayerPrefsManager::GetCoinsAmount(), 5000) << "first run";
    ASSERT_TRUE(Shown("Canvas/GaragePanel"));

    Tap(kSelect);
    ASSERT_TRUE(Shown("Canvas/ModeSelectionPanel"));
    Tap(kCareer);
    ASSERT_TRUE(Shown(kParkingPanel));
    EXPECT_TRUE(Shown(kLevel2Lock)) << "level 2 is locked before level 1 is cleared";
    Tap(kLevel1);
    ASSERT_TRUE(Until([] { return ActiveScene() == 2; }, 5.0f)) << Log();

    carpark::Autopilot pilot;
    for (int f = 0; f < 120 * 60 && pilot.phase() != carpark::Autopilot::Phase::Finished; ++f) {
        pilot.Step();
        Engine::Frame(1.0f / 60.0f);
    }
    const std::string result = carpark::LevelResultLine();
    ASSERT_EQ(result.rfind("cleared level 1", 0), 0u) << result << " " << pilot.problem() << "\n" << Log();
    EXPECT_EQ(PlayerPrefsManager::GetCoinsAmount(), 5500);
    Engine::Advance(2.5f);  // the clear panel's stars and buttons

    Tap("LevelUI/Canvas/levelClearDialogue/Home");
    ASSERT_TRUE(Until([] { return ActiveScene() == 1; }, 10.0f)) << Log();
    Engine::Advance(1.5f);
    ASSERT_TRUE(Shown("Canvas/GaragePanel"));
    auto* coins = GameObject::Find(kGarageCoins);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->GetComponent<Text>()->text, "5500") << "the coins of the clear are counted";

    Tap(kSelect);
    Tap(kCareer);
    ASSERT_TRUE(Shown(kParkingPanel));
    EXPECT_FALSE(Shown(kLevel2Lock)) << "level 2 shows unlocked";
    EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::LevelUnlockedParking), 1);
}

// Into the puzzle parking mode and out by the back key. The puzzle opens on its
// main panel, the last of its panels, so one press leads back to the menu,
// where the key is the menu's again (the puzzle's sound object lives on).
TEST_F(PlayThroughTest, BackKeyLeavesThePuzzleForTheMenu) {
    PlayerPrefsManager::SetModeUnlocked(4);
    ASSERT_TRUE(SceneManager::LoadSceneNow(1)) << Log();
    Engine::Advance(1.5f);
    Tap(kSelect);
    Tap("Canvas/ModeSelectionPanel/Modes/Puzzle/Button");
    ASSERT_TRUE(Until([] { return ActiveScene() == 121; }, 5.0f)) << Log();
    Engine::Advance(0.5f);
    ASSERT_TRUE(Shown("MenuCanvas/all_mainMenu")) << "the puzzle's main panel\n" << Log();

    Back();
    ASSERT_TRUE(Until([] { return ActiveScene() == 1; }, 5.0f)) << Log();
    Engine::Advance(1.0f);
    ASSERT_TRUE(Shown("Canvas/GaragePanel"));
    Back();
    EXPECT_TRUE(Shown("Canvas/QuitPanel"));
    EXPECT_EQ(ActiveScene(), 1);
}

}  // namespace
