// A shipped level played to its win on the shipped puzzle scene, as a player
// would: the solver's moves as finger drags fed to the input, through the
// event system to the blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Input.h"
#include "puzzle/BlockDrag.h"
#include "puzzle/GameData.h"
#include "puzzle/SlideboxData.h"
#include "puzzle/slidebox.h"
#include "puzzle/solver/SlideSolver.h"

using namespace Velkor_slidebox;
using namespace platform;

namespace {

class PlayTest : public puzzletest::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        SetContentRoot("");  // the shipped content
        Screen::SetResolution(1280, 720);
        SceneManager::SetBuildTable({{121, "Puzzle", "scenes/Puzzle.json"}});
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Frame(1.0f / 60.0f);
    }
    Vector2 Screen(Vector3 world) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // One finger from one world point to another, in a few frames.
    void Drag(Vector3 from, Vector3 to) {
        Input::SimulateTouch(0, TouchPhase::Began, Screen(from));
        Step();
        const int steps = 6;
        for (int i = 1; i <= steps; ++i) {
            Input::SimulateTouch(0, TouchPhase::Moved,
                                 Screen(Vector3::Lerp(from, to, static_cast<float>(i) / steps)));
            Step();
        }
        Input::SimulateTouch(0, TouchPhase::Ended, Screen(to));
        Step();
    }
};

TEST_F(PlayTest, ShippedLevelIsWonByDraggingTheSolversMoves) {
    if (!Resources::Load<TextAsset>("slidebox/0"))
        GTEST_SKIP() << "the level files are not in content/ yet";
    ASSERT_TRUE(SceneManager::LoadSceneNow("Puzzle"));
    Step(3);  // the game screen starts the build; the blocks start on the frame after it
    GameObject* holder = GameObject::Find("gridContainer");
    ASSERT_NE(holder, nullptr);
    GameData* gd = GameData::getInstance();
    ASSERT_TRUE(gd->main);

    SolverLevel level;
    ASSERT_TRUE(SolverLevel::Parse(
        GameObject::Find("slidebox")->GetComponent<slidebox>()->levelData.ToString(), level));
    const SolveResult solution = Solve(level);
    ASSERT_TRUE(solution.solved()) << ToString(solution.status);
    ASSERT_GT(solution.path.size(), 0u);

    const float tile = gd->tileWidth;
    for (size_t m = 0; m < solution.path.size(); ++m) {
        const SolverMove& mv = solution.path[m];
        ASSERT_FALSE(gd->isWin) << "won before move " << m;
        auto* block = holder->transform()->GetChild(mv.block)->GetComponent<BlockDrag>();
        // The finger goes down in the middle of the block's anchor cell.
        const Vector3 from = gd->startPos + Vector3(mv.fromX + 0.5f, mv.fromY + 0.5f, 0) * tile;
        const Vector3 to = from + Vector3(static_cast<float>(mv.toX - mv.fromX),
                                          static_cast<float>(mv.toY - mv.fromY), 0) *
                                      tile;
        Drag(from, to);
        Engine::Advance(0.3f);  // the snap
        if (m + 1 == solution.path.size()) break;
        const Vector3 at = block->transform()->position();
        EXPECT_NEAR(at.x, gd->startPos.x + mv.toX * tile, 1e-3f) << "move " << m;
        EXPECT_NEAR(at.y, gd->startPos.y + mv.toY * tile, 1e-3f) << "move " << m;
        // The grid holds every block where the solver has it, and nothing else.
        level.blocks[static_cast<size_t>(mv.block)].x = mv.toX;
        level.blocks[static_cast<size_t>(mv.block)].y = mv.toY;
        const auto& grid = SlideboxData::getInstance()->blockState;
        std::vector<std::vector<int>> want(grid.size(),
                                           std::vector<int>(grid.empty() ? 0 : grid[0].size(), 0));
        for (size_t b = 0; b < level.blocks.size(); ++b) {
            const int type = BlockType(level, b);
            for (int k = 0; k < ((type == 4 || type == 5) ? 3 : 2); ++k) {
                const bool vertical = type == 3 || type == 5;
                want[static_cast<size_t>(level.blocks[b].x + (vertical ? 0 : k))]
                    [static_cast<size_t>(level.blocks[b].y + (vertical ? k : 0))] = 1;
            }
        }
        EXPECT_EQ(grid, want) << "move " << m;
    }
    EXPECT_TRUE(gd->isLock) << "the target block is driving out";
    Engine::Advance(2.0f);
    EXPECT_TRUE(gd->isWin);
    EXPECT_EQ(PlayerPrefs::GetInt("slidebox_0_0"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("levelPassed0"), 1);
}

}  // namespace
