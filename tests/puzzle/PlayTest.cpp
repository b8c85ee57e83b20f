// The puzzle played from the driving game's menu and back, as a player would:
// the menu's puzzle entry, the main panel, a difficulty, level 1 solved by
// finger drags along the solver's moves (through the event system to the
// blocks), the win panel, continue to level 2, and the buttons back to the
// driving game's menu; the store keeps the progress.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneDriver.h"
#include "platform/prefs/PlayerPrefs.h"
#include "puzzle/BlockDrag.h"
#include "puzzle/SlideboxData.h"
#include "store/PlayerPrefsManager.h"

using namespace platform;
using namespace Velkor_slidebox;

namespace {

// Plays whole journeys across the driving menu and the puzzle scene with taps, drags and the back
// key, using the helpers of SceneDriver. Scene changes are awaited with Until() and ActiveScene(),
// as they need not be done within a fixed number of frames. In the first test the solver supplies
// the moves, and a copy of its level is carried along to say where the blocks and the occupied
// cells must be after each drag.
class PlayTest : public puzzletest::SceneDriver {
protected:
    // Asks before each frame, so a condition that already holds costs no time; 5 seconds allow at
    // most 300 frames. The closing call decides the result, so success in the last frame still
    // counts.
    static bool Until(const std::function<bool()>& done, float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60.0f) && !done(); ++f) Step();
        return done();
    }
    static int ActiveScene() {
        Scene* s = SceneManager::GetActiveScene();
        return s ? s->buildIndex : -1;
    }
    // The occupancy grid as the solver's level has its blocks.
    static std::vector<std::vector<int>> Cells(const SolverLevel& level, size_t cols, size_t rows) {
        // Types 4 and 5 take three cells and the others two; types 3 and 5 run along y and the
        // rest along x. A type 5 block at (2, 1) marks (2, 1), (2, 2) and (2, 3). The blocks must
        // lie within cols by rows, as the indices are not checked.
        std::vector<std::vector<int>> want(cols, std::vector<int>(rows, 0));
        for (size_t b = 0; b < level.blocks.size(); ++b) {
            const int type = BlockType(level, b);
            const bool vertical = type == 3 || type == 5;
            for (int k = 0; k < ((type == 4 || type == 5) ? 3 : 2); ++k)
                want[static_cast<size_t>(level.blocks[b].x + (vertical ? 0 : k))]
                    [static_cast<size_t>(level.blocks[b].y + (vertical ? k : 0))] = 1;
        }
        return want;
    }
};

TEST_F(PlayTest, DrivingMenuToPuzzleLevelOneWonByDragsContinueAndBack) {
    PlayerPrefsManager::SetModeUnlocked(4);
    Screen::SetResolution(1280, 720);
    ASSERT_TRUE(SceneManager::LoadSceneNow(1)) << carpark::testing::LogText();
    Engine::Advance(1.5f);
    Tap("Canvas/GaragePanel/Select", 0.2f);
    Tap("Canvas/ModeSelectionPanel/Modes/Puzzle/Button", 0.2f);
    ASSERT_TRUE(Until([] { return ActiveScene() == 121; }, 5.0f)) << carpark::testing::LogText();
    Engine::Advance(1.5f);
    ASSERT_TRUE(Shown("MenuCanvas/all_mainMenu/btnStart"));

    ToLevels("btneasy");
    OpenLevel(1);
    GameData* gd = GameData::getInstance();
    GameObject* holder = GameObject::Find("gridContainer");
    ASSERT_NE(holder, nullptr);
    SolverLevel level = BoardLevel();
    // Solved once from the board as built; the moves are valid only in this order and from this
    // position.
    const SolveResult solution = Solve(level);
    ASSERT_TRUE(solution.solved()) << ToString(solution.status);
    for (size_t m = 0; m < solution.path.size(); ++m) {
        const SolverMove& mv = solution.path[m];
        ASSERT_FALSE(gd->isWin) << "won before move " << m;
        // The solver's block number is also the child index under the grid container, so the
        // record order must survive the building of the board.
        Transform* block = holder->transform()->GetChild(mv.block);
        Move(mv);
        // The last move sends the target block out of the board, so it does not come to rest on
        // the solver's cell and the checks below would not fit.
        if (m + 1 == solution.path.size()) break;
        const float tile = gd->tileWidth;
        // A block's position is the corner of its anchor cell, without the half tile that Move()
        // adds to grip it in the middle.
        EXPECT_NEAR(block->position().x, gd->startPos.x + mv.toX * tile, 1e-3f) << "move " << m;
        EXPECT_NEAR(block->position().y, gd->startPos.y + mv.toY * tile, 1e-3f) << "move " << m;
        // The grid holds every block where the solver has it, and nothing else.
        level.blocks[static_cast<size_t>(mv.block)].x = mv.toX;
        // The copy follows the move before the grids are compared; otherwise Cells() would still
        // describe the board before the drag.
        level.blocks[static_cast<size_t>(mv.block)].y = mv.toY;
        const auto& grid = SlideboxData::getInstance()->blockState;
        EXPECT_EQ(grid, Cells(level, grid.size(), grid.empty() ? 0 : grid[0].size())) << "move " << m;
    }
    EXPECT_TRUE(gd->isLock) << "the target block is driving out";
    Engine::Advance(3.5f);
    ASSERT_TRUE(gd->isWin);
    ASSERT_TRUE(Shown(std::string(kWin) + "/bg/stars"));
    EXPECT_EQ(Label(std::string(kWin) + "/bg/txtComplete"), "Level complete!");
    // Both keys count from zero: difficulty 0 and level index 0 for the finished level, and one
    // level passed in difficulty 0.
    EXPECT_EQ(PlayerPrefs::GetInt("slidebox_0_0"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("levelPassed0"), 1);

    // Taken before continuing, while level 1 is still loaded, so that the two boards can be told
    // apart by content as well as by label.
    const std::string first = BoardLevel().ToJson();
    Tap(std::string(kWin) + "/bg/btnConti", 1.0f);
    EXPECT_EQ(Label(std::string(kBar) + "lb_level"), "2");
    ASSERT_NE(GameObject::Find("gridContainer"), nullptr);
    EXPECT_NE(BoardLevel().ToJson(), first) << "level 2 is on the board";
    EXPECT_EQ(Label(std::string(kBar) + "timeTxt"), "120") << "a new clock";

    Tap(std::string(kBar) + "btnMenu", 1.6f);
    EXPECT_FALSE(Locked(2)) << "the list shows level 2 open";
    EXPECT_EQ(GameObject::Find("gridContainer"), nullptr);
    Tap("MenuCanvas/all_level/controlbar/btnDiff", 0.6f);
    Tap(std::string(kMiddle) + "btnMainBack", 1.2f);
    Tap("MenuCanvas/all_mainMenu/btnDriving", 0.1f);
    ASSERT_TRUE(Until([] { return ActiveScene() == 1; }, 5.0f)) << carpark::testing::LogText();
    Engine::Advance(1.5f);
    EXPECT_TRUE(Shown("Canvas/GaragePanel"));
    // Read again in the driving menu, to show that the progress outlives the change of scene.
    EXPECT_EQ(PlayerPrefs::GetInt("levelPassed0"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("slidebox_0_0"), 1);
}

// The device's back key walks the panels: game screen, level list, main
// panel, then the driving game's menu.
TEST_F(PlayTest, BackKeyWalksFromTheBoardToTheDrivingMenu) {
    OpenPuzzle();
    ToLevels("btnmedium");
    OpenLevel(1);
    ASSERT_NE(GameObject::Find("gridContainer"), nullptr);
    // The key is released for a frame as well, so that the next call is a new press and not the
    // same one held down.
    auto back = [] {
        Input::SetKey(KeyCode::Escape, true);
        Step();
        Input::SetKey(KeyCode::Escape, false);
        Step();
    };
    // A panel that is out of view is moved aside, not necessarily inactive, so its x decides:
    // within one unit of 0 it fills the screen.
    auto inView = [](const char* path) {
        GameObject* go = GameObject::Find(path);
        return go && std::abs(go->transform()->localPosition().x) < 1.0f;
    };
    back();
    // Only two frames have passed since the key, so going back has to place the panels at once
    // instead of sliding them.
    EXPECT_EQ(GameObject::Find("gridContainer"), nullptr);
    EXPECT_TRUE(inView("MenuCanvas/all_level"));
    EXPECT_FALSE(inView("GameCanvas/all_game"));
    back();
    EXPECT_TRUE(inView("MenuCanvas/all_mainMenu"));
    Tap("MenuCanvas/all_mainMenu/btnStart", 1.2f);
    EXPECT_TRUE(inView("MenuCanvas/all_level")) << "the main panel's start still works";
    // Two steps from the list: the first leads to the main panel, the second leaves the puzzle.
    back();
    back();
    ASSERT_TRUE(Until([] { return ActiveScene() == 1; }, 5.0f)) << carpark::testing::LogText();
}

}  // namespace
