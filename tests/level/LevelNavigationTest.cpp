// The ways out of the shipped career missions: the back key on each panel,
// and the clear panel's next level and the rewarded skip at the end of what
// the build has, down to a next scene that cannot be loaded.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "level/GameControllerNEW.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Input.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using namespace platform;
using P = PlayerPrefsManager;

namespace {

std::string Log() { return carpark::testing::LogText(); }

using carpark::testing::Obj;

bool Shown(std::string_view path) {
    GameObject* o = Obj(path);
    return o && o->activeInHierarchy();
}

// Names of the loading screens of every loaded scene that are shown.
std::vector<std::string> LoadingScreensShown() {
    std::vector<std::string> out;
    std::function<void(Transform*)> visit = [&](Transform* t) {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) return;
        if (go->name == "loadingScreen" || go->name == "LoadingPanel") out.push_back(go->name);
        for (int i = 0; i < t->childCount(); ++i) visit(t->GetChild(i));
    };
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) visit(root->transform());
    return out;
}

int Errors() {
    int n = 0;
    for (const LogEntry& e : Debug::Entries()) n += e.type == LogType::Error;
    return n;
}

class LevelNavigationTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() { carpark::testing::CleanStart(); }

    // The mission of that build index, past its loading screen.
    GameControllerNEW* Load(int buildIndex) {
        if (!SceneManager::LoadSceneNow(buildIndex)) return nullptr;
        gc = GameObject::FindObjectOfType<GameControllerNEW>();
        Engine::Advance(1.5f);
        return gc;
    }
    // The device's back key pressed and let go, as a player does.
    static void Back() {
        Input::SetKey(KeyCode::Escape, true);
        Engine::Frame(1.0f / 60.0f);
        Input::SetKey(KeyCode::Escape, false);
        Engine::Frame(1.0f / 60.0f);
    }
    static bool Until(const std::function<bool()>& done, float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60.0f) && !done(); ++f) Engine::Frame(1.0f / 60.0f);
        return done();
    }
    static int ActiveScene() { return SceneManager::GetActiveScene()->buildIndex; }
    // The shipped build with no career mission after the one at that build
    // index, so that the test holds however many missions the build has.
    static void BuildCareerUpTo(int buildIndex) {
        std::vector<BuildEntry> table;
        for (const BuildEntry& e : SceneManager::BuildTable())
            if (e.buildIndex <= buildIndex || e.buildIndex > 53) table.push_back(e);
        SceneManager::SetBuildTable(table);
    }

    GameControllerNEW* gc = nullptr;
};

constexpr const char* kPause = "LevelUI/Canvas/pauseDialogue";
constexpr const char* kBank = "LevelUI/Canvas/bankPanel";
constexpr const char* kCrash = "LevelUI/Canvas/youCrashedPanel";
constexpr const char* kFail = "LevelUI/Canvas/gameOverDialogue";
constexpr const char* kClear = "LevelUI/Canvas/levelClearDialogue";

TEST_F(LevelNavigationTest, BackKeyPausesAndResumesAndClosesThePausePanelsOverlayFirst) {
    ASSERT_NE(Load(2), nullptr) << Log();
    Back();
    EXPECT_TRUE(Shown(kPause));
    EXPECT_EQ(Time::timeScale, 0.0f);
    Back();
    EXPECT_FALSE(Shown(kPause));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(GameControllerNEW::isPsdClrdFld);

    Back();
    ASSERT_TRUE(Input::TapObject(std::string(kPause) + "/Bank"));
    Engine::Advance(0.1f);
    ASSERT_TRUE(Shown(kBank));
    Back();
    EXPECT_FALSE(Shown(kBank));
    EXPECT_TRUE(Shown(kPause)) << "the bank closes back to the pause panel";
    EXPECT_EQ(Time::timeScale, 0.0f);
    Back();
    EXPECT_FALSE(Shown(kPause));
    EXPECT_EQ(Time::timeScale, 1.0f);
}

// The crash offer is the player's to answer; on the result panels the key goes home.
TEST_F(LevelNavigationTest, BackKeyLeavesTheCrashOfferAndGoesHomeFromTheResultPanels) {
    struct Case {
        const char* what;
        std::function<void(GameControllerNEW*)> end;
        const char* panel;
    } cases[] = {
        {"failed",
         [](GameControllerNEW* gc) {
             gc->YouCrashed();
             ASSERT_TRUE(Shown(kCrash));
             Back();
             EXPECT_TRUE(Shown(kCrash)) << "the offer stays";
             EXPECT_FALSE(Shown(kPause));
             EXPECT_EQ(Time::timeScale, 0.0f);
             ASSERT_TRUE(Input::TapObject(std::string(kCrash) + "/Refuse"));
             Engine::Advance(0.1f);
         },
         kFail},
        {"cleared",
         [](GameControllerNEW* gc) {
             gc->LevelClear();
             Engine::Advance(2.0f);
         },
         kClear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        ASSERT_NE(Load(2), nullptr) << Log();
        c.end(gc);
        ASSERT_TRUE(Shown(c.panel));
        Back();
        EXPECT_FALSE(Shown(kPause));
        EXPECT_TRUE(Until([] { return ActiveScene() == 1; }, 10.0f)) << Log();
    }
}

// Mission 7 is the last career mission of this build: clearing it opens no
// mission 8, and neither the clear panel nor the fail panel offers one.
TEST_F(LevelNavigationTest, TheLastBuiltMissionOpensNothingBeyondItself) {
    struct Case {
        int buildIndex;
        int levelNo;
        int parkingLevelNo;
        bool nextBuilt;
    } cases[] = {{7, 6, 5, true}, {8, 7, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buildIndex);
        Clean();
        BuildCareerUpTo(8);
        // The missions before it are cleared.
        PlayerPrefs::SetInt(StoreKeys::LevelUnlockedParking, c.parkingLevelNo);
        P::SetSelectedLevel(c.levelNo - 1);
        ASSERT_NE(Load(c.buildIndex), nullptr) << Log();
        EXPECT_EQ(Obj(std::string(kClear) + "/Next")->activeSelf(), c.nextBuilt);
        EXPECT_EQ(Obj(std::string(kFail) + "/SkipLevel")->activeSelf(), c.nextBuilt);
        gc->LevelClear();
        Engine::Advance(2.0f);
        ASSERT_TRUE(gc->levelFinished);
        EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::LevelUnlockedParking), c.parkingLevelNo + (c.nextBuilt ? 1 : 0));
        EXPECT_EQ(P::GetLevelUnlocked(c.levelNo), c.nextBuilt);
        EXPECT_EQ(P::GetSelectedLevel(), c.nextBuilt ? c.levelNo : c.levelNo - 1);
    }
}

// Next and the rewarded skip of mission 7 lead to build index 9: not in the
// build, or (here) a scene whose file does not load. Either way the player
// lands on the level list of the mode, in the menu for the device.
TEST_F(LevelNavigationTest, ALoadThatFailsReturnsToTheLevelListOfTheMode) {
    struct Case {
        const char* what;
        bool brokenNext;
        bool skip;
        int mode;
        bool lowEnd;
        int menu;
        const char* list;
    } cases[] = {
        {"next, not built", false, false, 0, false, 1, "Canvas/LevelSelectionPanel"},
        {"skip, not built, low-end", false, true, 0, true, 124, "Canvas/LevelSelectionPanel"},
        {"next, broken, obstacle mode", true, false, 1, false, 1, "Canvas/LevelSelectionTWPanel"},
        {"skip, broken, fifth-wheel mode", true, true, 2, false, 1, "Canvas/FifthWheelLevelSelectionPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        BuildCareerUpTo(8);
        if (c.brokenNext) {
            std::vector<BuildEntry> table = SceneManager::BuildTable();
            table.push_back({9, "Mission8", "scenes/level/NoSuchMission.json"});
            SceneManager::SetBuildTable(table);
        }
        P::FirstTime();  // the menu has run before: missions 1 and 2 are cleared
        PlayerPrefs::SetInt(StoreKeys::LowEndDevice, c.lowEnd ? 1 : 0);
        P::SetSelectedMode(c.mode);
        PlayerPrefs::SetInt(StoreKeys::LevelUnlockedParking, 6);
        ASSERT_NE(Load(8), nullptr) << Log();
        Debug::Clear();
        if (c.skip) {
            gc->gameOver();
            PlayerPrefs::SetInt(StoreKeys::rewardWatched3, 1);  // the skip's ad was watched
        } else {
            gc->LevelClear();
            Engine::Advance(2.0f);
            gc->LevelClearOptions(0);
        }
        ASSERT_TRUE(Until([&] { return ActiveScene() == c.menu; }, 10.0f)) << Log();
        Engine::Advance(2.5f);
        EXPECT_TRUE(Shown(c.list)) << Log();
        EXPECT_EQ(LoadingScreensShown(), std::vector<std::string>{});
        EXPECT_EQ(Errors(), 1) << Log();
        EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::LevelUnlockedParking), 6) << "no mission 8 is opened";
    }
}

}  // namespace
