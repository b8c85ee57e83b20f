// The puzzle's screens on the shipped scene: the level list's locks and
// slides, the game screen's clock, win, stars and progress, the win panel's
// buttons and the tips, played by taps and finger drags.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "SceneDriver.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/AdsSimulator.h"
#include "platform/ui/Image.h"
#include "puzzle/MainScript.h"
#include "puzzle/SlideboxData.h"
#include "puzzle/WinPanel.h"
#include "services/AdsCallerManager.h"

using namespace platform;
using namespace Velkor_slidebox;

namespace {

// Plays the shipped puzzle scene through SceneDriver and checks the level list, game screen, win
// panel and tips by what is shown, stored and locked. A test writes the store first, then opens
// the puzzle, picks a difficulty and opens a level, because each screen is reached from the one
// before. The waits after the taps are part of the checks: a shorter one catches a slide or a
// growing panel halfway, a longer one lets it finish. Tests with several cases call CleanStart()
// for each, as stored progress and tips would otherwise carry over.
class ScreenTest : public puzzletest::SceneDriver {
protected:
    static GameData* Data() { return GameData::getInstance(); }
    // Counts the sources that hold the click clip, whether or not they still play. The number is
    // useful only as a difference, taken before and after a tap.
    static int Clicks() {
        int n = 0;
        if (GameObject* music = GameObject::Find("music"))
            for (AudioSource* s : music->GetComponents<AudioSource>())
                if (s->clip && s->clip->name == "click") ++n;
        return n;
    }
    static bool GameInView() {
        GameObject* g = GameObject::Find("all_game");
        return g && std::abs(g->transform()->localPosition().x) < 1.0f;
    }
    // A lit star is told by its colour, with red above 0.9; a star that cannot be found counts as
    // unlit.
    static int StarsLit() {
        int lit = 0;
        for (int i = 1; i <= 3; ++i) {
            GameObject* s = GameObject::Find(std::string(kWin) + "/bg/stars/star" + std::to_string(i));
            if (s && s->GetComponent<Image>()->color.r > 0.9f) ++lit;
        }
        return lit;
    }
    // Counts requests to show an ad since the simulator's start, so a test has to compare it
    // before and after an action.
    static int Interstitials() {
        return sdk::AdsSimulator::Count(sdk::AdKind::Interstitial, sdk::AdAction::ShowRequested);
    }
};

TEST_F(ScreenTest, FreshStoreOpensOnlyTheFirstLevelAndAWinOpensTheNextOfItsDifficulty) {
    OpenPuzzle();
    const char* names[] = {"btneasy", "btnmedium", "btnadvanced", "btnhard", "btnexpert"};
    Tap(kStart, 1.2f);
    for (const char* d : names) {
        SCOPED_TRACE(d);
        Tap(std::string(kMiddle) + d, 0.7f);
        EXPECT_FALSE(Locked(1));
        // Each difficulty has 50 levels, and with nothing stored all but the first must show the
        // lock.
        for (int n = 2; n <= 50; ++n) EXPECT_TRUE(Locked(n)) << n;
        Tap("MenuCanvas/all_level/controlbar/btnDiff", 0.6f);
    }

    Tap(std::string(kMiddle) + "btnhard", 0.7f);
    OpenLevel(1);
    ASSERT_TRUE(GameInView());
    Win();
    // btnhard is the fourth name, so its progress is kept under index 3, and its first level under
    // slidebox_3_0.
    EXPECT_EQ(PlayerPrefs::GetInt("levelPassed3"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("slidebox_3_0"), 1);
    Tap(std::string(kWin) + "/bg/btnRetry", 0.8f);  // the panel closes on the same level
    Tap(std::string(kBar) + "btnMenu", 1.6f);
    EXPECT_FALSE(Locked(1));
    // One win moves the border by one: level 2 opens and level 3 stays locked.
    EXPECT_FALSE(Locked(2));
    EXPECT_TRUE(Locked(3));
    Tap("MenuCanvas/all_level/controlbar/btnDiff", 0.6f);
    Tap(std::string(kMiddle) + "btnexpert", 0.7f);
    EXPECT_TRUE(Locked(2)) << "other difficulties keep their locks";
    EXPECT_EQ(PlayerPrefs::GetInt("levelPassed4"), 0);
}

TEST_F(ScreenTest, LockedLevelOnlyClicksAndLevelsWaitForTheDifficultyPanel) {
    OpenPuzzle();
    ToLevels("btneasy");
    const int clicks = Clicks();
    // The full 1.3 seconds in which an open level would have slid in are waited out, so a late
    // opening would be caught too.
    Tap(std::string(kList) + "level2", 1.3f);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_FALSE(GameInView());
    EXPECT_FALSE(Data()->isLock);
    EXPECT_EQ(GameObject::Find("gridContainer"), nullptr);

    // Back to the difficulties; while the panel slides down (0.5 s) the
    // uncovered level buttons are locked out.
    Tap("MenuCanvas/all_level/controlbar/btnDiff", 0.6f);
    Tap(std::string(kMiddle) + "btnmedium", 0.35f);
    ASSERT_TRUE(Data()->isLock);
    // The button is pressed under the lock and must do nothing, even after the slide has ended;
    // the same button works when pressed again below.
    Tap(std::string(kList) + "level1", 1.3f);
    EXPECT_FALSE(GameInView());
    EXPECT_EQ(GameObject::Find("gridContainer"), nullptr);
    OpenLevel(1);
    EXPECT_TRUE(GameInView());
    EXPECT_EQ(GameData::difficulty, 1);
    EXPECT_NE(GameObject::Find("gridContainer"), nullptr);
}

TEST_F(ScreenTest, PreselectedDifficultyAppliesAFifthOfASecondAfterTheStart) {
    Screen::SetResolution(1280, 720);
    // A value other than 0 is set beforehand, or the preselection of easy could not be seen.
    GameData::difficulty = 3;
    ASSERT_TRUE(SceneManager::LoadSceneNow(121));
    // 0.15 seconds lie before the fifth of a second and the 0.25 reached below lie after it, so
    // the change is pinned between the two.
    Engine::Advance(0.15f);
    EXPECT_EQ(GameData::difficulty, 3);
    EXPECT_TRUE(Shown("MenuCanvas/loading"));
    Engine::Advance(0.1f);
    EXPECT_EQ(GameData::difficulty, 0) << "the scene preselects easy";
    Engine::Advance(1.0f);
    EXPECT_FALSE(Shown("MenuCanvas/loading"));
}

// The level menu takes the driving game's rectangle banner down, except on a
// low-end device, where the puzzle leaves the ads alone.
TEST_F(ScreenTest, LevelMenuHidesTheRectangleBannerOffLowEndDevices) {
    for (int lowEnd : {0, 1}) {
        SCOPED_TRACE(lowEnd);
        carpark::testing::CleanStart();
        auto* ads = GameObject::New("AdsManager")->AddComponent<AdsCallerManager>();
        Engine::Advance(1.0f);
        ads->ShowBanner_2();
        // The id is copied while the component is at hand; the lambda below then needs only the
        // string, also after the scene has changed.
        const std::string rect = ads->AdmobRectangleBannerAdId;
        auto shown = [&rect] {
            for (const auto& b : sdk::AdsSimulator::VisibleBanners())
                if (b.adUnitId == rect) return true;
            return false;
        };
        ASSERT_TRUE(shown());
        // Written after the banner is up and before the puzzle opens, so both passes begin with a
        // visible banner and differ only in what the puzzle does.
        PlayerPrefs::SetInt("LowEndDevice", lowEnd);
        OpenPuzzle();
        EXPECT_EQ(shown(), lowEnd == 1);
    }
}

// Continue on the win panel builds the next level; every second level shown
// (index 1, 3, ...) asks for an interstitial.
TEST_F(ScreenTest, WinsAskForAnInterstitialOnLevelIndexOneNotZeroOrTwo) {
    GameObject::New("AdsManager")->AddComponent<AdsCallerManager>();
    Engine::Advance(1.0f);
    // With 3 passed, the levels with index 0 to 3 are open. The three wins below lie under that,
    // so the stored count must stay at 3.
    PlayerPrefs::SetInt("levelPassed0", 3);
    OpenPuzzle();
    ToLevels("btneasy");
    OpenLevel(1);
    for (int index : {0, 1, 2}) {
        SCOPED_TRACE(index);
        ASSERT_EQ(Label(std::string(kBar) + "lb_level"), std::to_string(index + 1));
        const int before = Interstitials();
        Win();
        // Requests are compared around the win alone, so ads asked for while the scene opened are
        // not counted.
        EXPECT_EQ(Interstitials() - before, index == 1 ? 1 : 0);
        Tap(std::string(kWin) + "/bg/btnConti", 0.8f);
        Engine::Advance(0.2f);
    }
    EXPECT_EQ(Data()->cLevel, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("levelPassed0"), 3) << "levels below the open one leave it";
    // Each win has stored 1 under its own level key, and bestScore comes to 3 after the three of
    // them.
    for (int n : {0, 1, 2}) EXPECT_EQ(PlayerPrefs::GetInt(GameData::levelKey(0, n)), 1) << n;
    EXPECT_EQ(Data()->bestScore, 3);
}

TEST_F(ScreenTest, StarsFollowTheSecondsLeftAndTheClockRuns) {
    struct Case {
        int left, stars;
    };
    // The values sit at the borders of the rating: 110 still gives three stars, 90 still gives one
    // and 89 gives none, with 105 as a sample for two.
    for (Case c : {Case{120, 3}, Case{110, 3}, Case{105, 2}, Case{90, 1}, Case{89, 0}}) {
        SCOPED_TRACE(c.left);
        carpark::testing::CleanStart();
        OpenPuzzle();
        ToLevels("btneasy");
        OpenLevel(1);
        MainScript* screen = Data()->main.get();
        ASSERT_NE(screen, nullptr);
        // The extra 0.05 seconds carry the clock safely past its second tick, from 120 to 118.
        Engine::Advance(2.05f);
        EXPECT_EQ(screen->timeCount, 118) << "the countdown runs from 120";
        EXPECT_EQ(Label(std::string(kBar) + "timeTxt"), "118");
        const auto path = Path();
        ASSERT_FALSE(path.empty());
        for (size_t m = 0; m + 1 < path.size(); ++m) Move(path[m]);
        Move(path.back());
        // The clock keeps running while the target block drives out: the
        // seconds left are held until the win.
        for (int f = 0; f < 300 && !Data()->isWin; ++f) {
            // Set again before each frame, so a tick in between cannot lower the rating. The limit
            // of 300 frames, 5 seconds, ends the loop if the win does not come.
            screen->timeCount = c.left;
            Step();
        }
        // Longer than one tick of the clock, so a countdown still running after the win would show
        // in the last check.
        Engine::Advance(1.2f);
        ASSERT_TRUE(Shown(kWin));
        EXPECT_EQ(StarsLit(), c.stars);
        EXPECT_EQ(screen->timeCount, c.left) << "the clock stops at the win";
    }
}

TEST_F(ScreenTest, ContinueWaitsForThePanelThenOpensTheNextLevel) {
    OpenPuzzle();
    ToLevels("btneasy");
    OpenLevel(1);
    ASSERT_TRUE(SolveByDrags());
    Engine::Advance(2.1f);  // the drive out; the panel starts growing
    auto* panel = GameObject::Find(kWin)->GetComponent<WinPanel>();
    // Makes sure that the tap comes while the panel is still growing; otherwise the next check
    // would prove nothing.
    ASSERT_FALSE(panel->isShowed);
    Tap(std::string(kWin) + "/bg/btnConti", 0.1f);
    EXPECT_EQ(Data()->cLevel, 0);
    EXPECT_TRUE(Shown(kWin));
    // The early tap is not remembered: once the panel is fully shown, a new one is needed to go
    // on.
    Engine::Advance(1.0f);
    ASSERT_TRUE(panel->isShowed);
    EXPECT_FALSE(Shown(std::string(kWin) + "/bg/btnBack")) << "back only on the last level";
    Tap(std::string(kWin) + "/bg/btnConti", 0.8f);
    EXPECT_FALSE(Shown(kWin));
    EXPECT_EQ(Label(std::string(kBar) + "lb_level"), "2");
    EXPECT_FALSE(Data()->isLock);
    EXPECT_FALSE(Data()->isWin);
    EXPECT_NE(GameObject::Find("gridContainer"), nullptr);
}

TEST_F(ScreenTest, ContinueOnTheListOpensTheUnlockedLevelKeptBelowTheCount) {
    // The count of passed levels is the index of the next one: 0 opens level 1 and 4 opens level
    // 5. With 50 passed there is no next, and the last level, 50, opens.
    for (auto [passed, shown] : {std::pair{0, "1"}, std::pair{4, "5"}, std::pair{50, "50"}}) {
        SCOPED_TRACE(passed);
        carpark::testing::CleanStart();
        PlayerPrefs::SetInt("levelPassed1", passed);
        OpenPuzzle();
        ToLevels("btnmedium");
        Tap("MenuCanvas/all_level/controlbar/confirm", 1.3f);
        EXPECT_TRUE(GameInView());
        EXPECT_EQ(Label(std::string(kBar) + "lb_level"), shown);
        EXPECT_NE(GameObject::Find("gridContainer"), nullptr);
    }
}

TEST_F(ScreenTest, LastLevelOffersBackWhichKeepsTheFinishedBoard) {
    // 49 passed levels are what unlocks level 50 in the list.
    PlayerPrefs::SetInt("levelPassed0", 49);
    OpenPuzzle();
    ToLevels("btneasy");
    OpenLevel(50);
    Win();
    EXPECT_TRUE(Shown(std::string(kWin) + "/bg/btnBack"));
    EXPECT_FALSE(Shown(std::string(kWin) + "/bg/btnConti"));
    // The object itself is remembered, since a rebuilt board would have the same name but be
    // another object.
    GameObject* board = GameObject::Find("gridContainer");
    Tap(std::string(kWin) + "/bg/btnBack", 0.8f);
    EXPECT_FALSE(Shown(kWin));
    EXPECT_EQ(GameObject::Find("gridContainer"), board) << "not rebuilt";
    EXPECT_FALSE(Data()->isLock);
    EXPECT_EQ(Label(std::string(kBar) + "lb_level"), "50");
}

// The back key leaves the game screen while the win panel is up; the next
// board starts without it and its own win shows it again.
TEST_F(ScreenTest, WinPanelLeftByTheBackKeyShowsAgainAtTheNextWin) {
    OpenPuzzle();
    ToLevels("btneasy");
    OpenLevel(1);
    Win();
    Input::SetKey(KeyCode::Escape, true);
    Step();
    Input::SetKey(KeyCode::Escape, false);
    Step();
    ASSERT_FALSE(GameInView());
    // The same level is opened again from the list; the panel left open before must be gone by the
    // time the board is in view.
    OpenLevel(1);
    EXPECT_FALSE(Shown(kWin));
    Win();
    EXPECT_TRUE(GameObject::Find(kWin)->GetComponent<WinPanel>()->isShowed);
}

TEST_F(ScreenTest, HomeButtonLeavesTheBoardForTheMainPanel) {
    OpenPuzzle();
    ToLevels("btnmedium");
    OpenLevel(1);
    Tap(std::string(kBar) + "btnMain", 1.2f);
    EXPECT_EQ(GameObject::Find("gridContainer"), nullptr);
    EXPECT_FALSE(GameInView());
    // The panels are checked by position, with a tolerance of one unit, since a panel moved aside
    // may still be active.
    EXPECT_NEAR(GameObject::Find("MenuCanvas/all_mainMenu")->transform()->localPosition().x, 0, 1);
    EXPECT_FALSE(Data()->isLock);
    // Starting again from the main panel with another difficulty shows that the way home left
    // neither a lock nor a panel out of place.
    ToLevels("btnadvanced");
    EXPECT_NEAR(GameObject::Find("MenuCanvas/all_level")->transform()->localPosition().x, 0, 1);
    OpenLevel(1);
    EXPECT_TRUE(GameInView());
    EXPECT_EQ(GameData::difficulty, 2);
}

// ---- tips --------------------------------------------------------------------------

// The first shipped level whose blocks in record order are the target, a
// vertical block and then a horizontal one: its difficulty and index.
bool FindTipLevel(int& difficulty, int& index) {
    // Each line of a difficulty's file is one level, so the line number is the level's index.
    for (int d = 0; d < 5; ++d) {
        std::ifstream in(ContentRoot() + "/resources/slidebox/" + std::to_string(d) + ".txt");
        std::string line;
        for (int n = 0; std::getline(in, line); ++n) {
            SolverLevel l;
            // Lines that do not parse or hold fewer than three blocks are passed over but still
            // counted, which keeps n in step with the file. The size check also protects the reads
            // of blocks 1 and 2 below.
            if (!SolverLevel::Parse(line, l) || l.blocks.size() < 3) continue;
            // Types 3 and 5 are the vertical blocks, 2 and 4 the horizontal ones.
            if (BlockType(l, 1) == 3 || BlockType(l, 1) == 5)
                if (BlockType(l, 2) == 2 || BlockType(l, 2) == 4) {
                    difficulty = d;
                    index = n;
                    return true;
                }
        }
    }
    // Both outputs keep the caller's values when no level fits, so the result has to be checked
    // before they are used.
    return false;
}

TEST_F(ScreenTest, TipRemovesTheFirstObstacleBlockAndFreesItsCells) {
    int d = 0, index = 0;
    ASSERT_TRUE(FindTipLevel(d, index));
    const char* names[] = {"btneasy", "btnmedium", "btnadvanced", "btnhard", "btnexpert"};
    // As many passed levels as the index make this level the open one. The list's buttons count
    // from 1, hence the index + 1 below.
    PlayerPrefs::SetInt(GameData::passKey(d), index);
    OpenPuzzle();
    ToLevels(names[d]);
    OpenLevel(index + 1);
    // Read before the tip is used, because the checks below need the removed block's place and
    // size.
    const SolverLevel level = BoardLevel();
    Transform* holder = GameObject::Find("gridContainer")->transform();
    const int count = holder->childCount();
    // The children carry their block type as name, in record order with the target at 0, so child
    // 1 is the first obstacle.
    ASSERT_EQ(holder->GetChild(1)->gameObject()->name, std::to_string(BlockType(level, 1)));

    Tap(std::string(kBar) + "btnTip", 0.4f);
    EXPECT_EQ(Label("GameCanvas/all_game/TipPanel/bg/lb_notip"), "Tips left: 3");
    EXPECT_TRUE(Data()->isLock) << "the board rests while the panel is open";
    Tap("GameCanvas/all_game/TipPanel/bg/btnYes", 0.4f);
    EXPECT_FALSE(Data()->isLock);
    ASSERT_EQ(holder->childCount(), count - 1);
    // With the first obstacle gone the next block moves up to child 1; its type differs from the
    // removed one, which is why a level with a vertical and then a horizontal block was looked
    // for.
    EXPECT_EQ(holder->GetChild(1)->gameObject()->name, std::to_string(BlockType(level, 2)))
        << "the horizontal block is next";
    const SolverBlock& v = level.blocks[1];
    const auto& grid = SlideboxData::getInstance()->blockState;
    // The removed block was vertical, so its cells share the column v.x and run from v.y over its
    // height v.h; a cell left at 1 would keep blocking the others.
    for (int k = 0; k < v.h; ++k)
        EXPECT_EQ(grid[static_cast<size_t>(v.x)][static_cast<size_t>(v.y + k)], 0) << k;
    EXPECT_EQ(PlayerPrefs::GetInt("tipRemain"), 2);
    EXPECT_TRUE(GameObject::Find(std::string(kBar) + "btnTip")->GetComponent<Button>()->interactable);
}

// The tip button is left pressable only while there is something left to
// take off the board and a tip to do it with.
TEST_F(ScreenTest, TipOnTheLastObstacleLeavesTheButtonByTheTipsLeft) {
    // Both cases take the only obstacle away. With one tip none is left, and the button stays
    // pressable and opens the panel with its "No tips left" text. With three, two remain but there
    // is no block to spend them on, and the button is switched off.
    for (auto [tips, pressable] : {std::pair{1, true}, std::pair{3, false}}) {
        SCOPED_TRACE(tips);
        carpark::testing::CleanStart();
        PlayerPrefs::SetInt("tipRemain", tips);
        OpenPuzzle();
        ToLevels("btneasy");
        OpenLevel(1);
        Transform* holder = GameObject::Find("gridContainer")->transform();
        ASSERT_EQ(holder->childCount(), 3) << "level 1: the target, one block, the exit";
        Tap(std::string(kBar) + "btnTip", 0.4f);
        Tap("GameCanvas/all_game/TipPanel/bg/btnYes", 0.4f);
        // What remains is the target and the exit, neither of which a tip takes away.
        EXPECT_EQ(holder->childCount(), 2);
        EXPECT_EQ(GameObject::Find(std::string(kBar) + "btnTip")->GetComponent<Button>()->interactable,
                  pressable);
        if (pressable) {
            Tap(std::string(kBar) + "btnTip", 0.4f);
            EXPECT_EQ(Label("GameCanvas/all_game/TipPanel/bg/lb_notip"), "No tips left");
        }
    }
}

TEST_F(ScreenTest, WithoutTipsConfirmingOnlyClosesAndTheLockKeepsThePanelShut) {
    // The zero has to be stored explicitly, since an empty store gives three tips.
    PlayerPrefs::SetInt("tipRemain", 0);
    OpenPuzzle();
    ToLevels("btneasy");
    OpenLevel(1);
    Transform* holder = GameObject::Find("gridContainer")->transform();
    const int count = holder->childCount();
    Tap(std::string(kBar) + "btnTip", 0.4f);
    EXPECT_EQ(Label("GameCanvas/all_game/TipPanel/bg/lb_notip"), "No tips left");
    Tap("GameCanvas/all_game/TipPanel/bg/btnYes", 0.4f);
    EXPECT_EQ(holder->childCount(), count);
    EXPECT_FALSE(Data()->isLock);
    Transform* bg = GameObject::Find("GameCanvas/all_game/TipPanel/bg")->transform();
    // The resting place is read from the closed panel, to be compared after the locked tap.
    const float resting = bg->position().x;
    EXPECT_GT(resting, 1000.0f) << "the panel is back off screen";

    // The target block driving out holds the lock: the tip button does nothing.
    ASSERT_TRUE(SolveByDrags());
    // The last drag leaves the target driving out, and the tap has to come before that ends.
    ASSERT_TRUE(Data()->isLock);
    Tap(std::string(kBar) + "btnTip", 0.4f);
    EXPECT_FLOAT_EQ(bg->position().x, resting);
}

}  // namespace
