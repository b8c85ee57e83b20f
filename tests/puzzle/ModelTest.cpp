// The level record, the level files, the stored progress and the occupancy grid.
#include <gtest/gtest.h>

#include <climits>

#include "PuzzleFixture.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "puzzle/Datas.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/LevelEntity.h"
#include "puzzle/SlideboxData.h"

using namespace Velkor_slidebox;
using platform::Debug;
using platform::PlayerPrefs;

namespace {

class ModelTest : public puzzletest::PuzzleFixture {
protected:
    GameData* gd() { return GameData::getInstance(); }
    SlideboxData* grid() { return SlideboxData::getInstance(); }
    // The size has to be set first, since resetBlocks() makes the grid from blockSizex and
    // blockSizey.
    void Board(int w, int h) {
        gd()->blockSizex = w;
        gd()->blockSizey = h;
        grid()->resetBlocks();
    }
};

TEST_F(ModelTest, BlockTypesFollowSizeAndPlace) {
    struct Case {
        // A 2 by 1 block is type 1 only as the first in the list, where it is the target, and type
        // 2 anywhere else. Sizes that match no type, such as 2 by 2, 0 by 0 or 4 by 1, also fall
        // back to type 2.
        int w, h, index, type;
    } cases[] = {
        {2, 1, 0, 1}, {2, 1, 1, 2}, {1, 2, 0, 3}, {1, 2, 4, 3}, {3, 1, 0, 4},
        {1, 3, 2, 5}, {2, 2, 0, 2}, {2, 2, 3, 2}, {0, 0, 0, 2}, {4, 1, 0, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlockTypeOf(c.w, c.h, c.index), c.type) << c.w << "x" << c.h << " at " << c.index;
    for (int t : {3, 5}) EXPECT_TRUE(IsVerticalType(t));
    for (int t : {1, 2, 4}) EXPECT_FALSE(IsVerticalType(t));
}

TEST_F(ModelTest, LevelFileSplitsAtLineFeedsKeepingEmptyPieces) {
    Write("resources/slidebox/2.txt", "a\r\n\nb\n");
    GameData::difficulty = 2;
    const std::vector<std::string> lines = Datas().getData("slidebox");
    // The text is cut at line feeds only. The carriage return therefore stays on "a", the blank
    // line gives an empty piece, and the final line feed gives one more.
    EXPECT_EQ(lines, (std::vector<std::string>{"a\r", "", "b", ""}));
    GameData::difficulty = 3;
    EXPECT_TRUE(Datas().getData("slidebox").empty());
    EXPECT_TRUE(Debug::Contains("\"slidebox/3\" not found"));
}

TEST_F(ModelTest, RecordIsReadByKeyWithMissingKeysAsZero) {
    // The first line has its keys out of order and one unknown key, and the second lacks the size
    // and the exit, so reading by position would fail on both.
    Write("resources/slidebox/0.txt",
          "{\"h\":7,\"zz\":[1],\"w\":5,\"e\":{\"y\":2.5,\"x\":5},\"b\":[]}\r\n"
          "{\"b\":[{\"x\":1}]}\n");
    gd()->cLevel = 0;
    gd()->isWin = gd()->isLock = gd()->isOver = true;
    // Reads the line that cLevel points to and clears the three flags, which were set above so
    // that the change can be seen.
    gd()->resetData();
    EXPECT_FALSE(gd()->isWin || gd()->isLock || gd()->isOver);
    EXPECT_EQ(gd()->gridSizeX, 5);
    EXPECT_EQ(gd()->gridSizeY, 7);
    EXPECT_FLOAT_EQ(gd()->levelData["e"]["y"].AsFloat(), 2.5f);
    gd()->cLevel = 1;
    gd()->resetData();
    // The second line has no "w", which reads as 0 and not as the 5 left from the level before.
    EXPECT_EQ(gd()->gridSizeX, 0);
    EXPECT_EQ(gd()->levelData["b"][0]["y"].AsInt(), 0);
    EXPECT_EQ(gd()->levelData["e"]["x"].AsFloat(), 0.0f);
}

TEST_F(ModelTest, BrokenLevelLinesGiveALogLineAndAnEmptyRecord) {
    const std::vector<std::string> lines = {
        "", "   \r", "{\"w\":6,", "[1,2]", "{\"w\":-3,\"h\":6}", "{\"w\":100000,\"h\":100000}"};
    struct Case {
        int level;
        // Levels 0 to 5 pick the lines above in order, while 6 is one past the last and -1 lies
        // before the first.
        const char* log;
    } cases[] = {
        {0, "the line is empty"}, {1, "the line is empty"}, {2, "not valid JSON"},
        {3, "not a JSON object"}, {4, "\"w\" is -3"},       {5, "\"w\" is 100000"},
        {6, "no such line"},      {-1, "no such line"},
    };
    for (const Case& c : cases) {
        // The log is emptied for each case, so a message from an earlier one cannot satisfy the
        // checks.
        Debug::Clear();
        const platform::JSONNode rec = Datas::parseLevel(lines, c.level, "slidebox/1");
        EXPECT_TRUE(rec.IsNull()) << c.level;
        EXPECT_TRUE(Debug::Contains(c.log)) << c.level;
        EXPECT_TRUE(Debug::Contains("level " + std::to_string(c.level) + " of \"slidebox/1\""))
            << c.level;
    }
}

TEST_F(ModelTest, FreshProgressOpensOnlyLevelZeroWithThreeTips) {
    GameManager::getInstance()->init();
    // There are five difficulties with 50 levels each, and the unlock is kept per difficulty.
    EXPECT_EQ(gd()->levelStates.size(), 5u);
    for (const auto& d : gd()->levelStates) EXPECT_EQ(d, std::vector<int>(50, 0));
    EXPECT_EQ(gd()->levelPass, std::vector<int>(5, 0));
    EXPECT_EQ(gd()->bestScore, 0);
    EXPECT_EQ(gd()->tipRemain, 3);
    EXPECT_EQ(gd()->isSoundOn, 0);
    EXPECT_EQ(gd()->isSfxOn, 0);
    for (int d = 0; d < 5; ++d) {
        EXPECT_TRUE(gd()->isUnlocked(d, 0));
        EXPECT_FALSE(gd()->isUnlocked(d, 1));
    }
}

TEST_F(ModelTest, StoredProgressIsLoadedOncePerRun) {
    PlayerPrefs::SetInt("slidebox_3_12", 1);
    PlayerPrefs::SetInt("slidebox_0_0", 1);
    PlayerPrefs::SetInt("slidebox_0_1", 2);   // only 1 counts as solved
    PlayerPrefs::SetInt("slidebox_4_50", 1);  // beyond totalLevel: never read
    PlayerPrefs::SetInt("levelPassed3", 13);
    PlayerPrefs::SetInt("sound", 1);
    PlayerPrefs::SetInt("sfx", 1);
    PlayerPrefs::SetInt("tipRemain", 0);
    GameManager::getInstance()->init();
    EXPECT_EQ(gd()->levelStates[3][12], 1);
    // Counted from the stored marks: 3_12 and 0_0 make 2. The mark with value 2 and the one past
    // the last level add nothing.
    EXPECT_EQ(gd()->bestScore, 2);
    EXPECT_EQ(gd()->levelPass[3], 13);
    // The stored number is itself the highest open level, so 13 can be played and 14 cannot.
    EXPECT_TRUE(gd()->isUnlocked(3, 13));
    EXPECT_FALSE(gd()->isUnlocked(3, 14));
    EXPECT_EQ(gd()->isSoundOn, 1);
    EXPECT_EQ(gd()->isSfxOn, 1);
    EXPECT_EQ(gd()->tipRemain, 0);
    PlayerPrefs::SetInt("tipRemain", 2);
    GameManager::getInstance()->init();
    // The stored value is now 2, but the second init() does not read it, so tips counted during a
    // run are not overwritten.
    EXPECT_EQ(gd()->tipRemain, 0) << "the start-up runs once per run";
}

TEST_F(ModelTest, WinUnlocksTheNextLevelOnlyFromTheHighestOpenOne) {
    GameManager::getInstance()->init();
    gd()->recordWin(3, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("levelPassed3"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("slidebox_3_0"), 1);
    EXPECT_TRUE(gd()->isUnlocked(3, 1));
    // A win in difficulty 3 must not open anything in difficulty 2.
    EXPECT_FALSE(gd()->isUnlocked(2, 1));
    gd()->recordWin(3, 1);
    gd()->recordWin(3, 0);  // an earlier level again: no change to the unlock
    EXPECT_EQ(PlayerPrefs::GetInt("levelPassed3"), 2);
    EXPECT_EQ(gd()->levelPass[3], 2);
    // Three wins were recorded for two different levels, and the score counts solved levels, not
    // wins.
    EXPECT_EQ(gd()->bestScore, 2);
}

TEST_F(ModelTest, SetBlockStateWritesTheCellsOfTheType) {
    // The anchor is the lowest, leftmost cell. Types 3 and 5 grow upwards from it and 1, 2 and 4
    // to the right, while an unknown type marks the anchor alone.
    struct Case {
        int type;
        std::vector<std::pair<int, int>> cells;
    } cases[] = {
        {1, {{2, 3}, {3, 3}}},
        {2, {{2, 3}, {3, 3}}},
        {3, {{2, 3}, {2, 4}}},
        {4, {{2, 3}, {3, 3}, {4, 3}}},
        {5, {{2, 3}, {2, 4}, {2, 5}}},
        {0, {{2, 3}}},
        {9, {{2, 3}}},
    };
    for (const Case& c : cases) {
        Board(6, 6);
        grid()->setBlockState(c.type, 2, 3, 1);
        // All cells are added up, so a mark outside the expected ones raises the total and fails
        // the test.
        int marked = 0;
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y) marked += grid()->blockState[x][y];
        EXPECT_EQ(marked, static_cast<int>(c.cells.size())) << "type " << c.type;
        for (auto [x, y] : c.cells) EXPECT_EQ(grid()->blockState[x][y], 1) << "type " << c.type;
        grid()->setBlockState(c.type, 2, 3, 0);
        for (auto [x, y] : c.cells) EXPECT_EQ(grid()->blockState[x][y], 0);
    }
}

TEST_F(ModelTest, GridCellsOffTheBoardAreNeverWritten) {
    Board(6, 6);
    grid()->setBlockState(4, 4, 5, 1);   // runs off the right edge
    grid()->setBlockState(5, -1, 2, 1);  // left of the board
    grid()->setBlockState(5, 0, 5, 1);   // runs off the top
    // Adding 1 or 2 to the largest int would overflow, so the bounds check must not depend on that
    // sum.
    grid()->setBlockState(4, INT_MAX, 0, 1);  // a level line's largest column: no overflow
    grid()->setBlockState(5, 0, INT_MAX, 1);
    // Of the first block 4,5 and 5,5 are on the board and marked, and the part at column 6 is
    // dropped.
    EXPECT_EQ(grid()->blockState[4][5] + grid()->blockState[5][5], 2);
    EXPECT_EQ(grid()->blockState[0][5], 1);
    gd()->blockSizex = -2;
    grid()->resetBlocks();
    EXPECT_TRUE(grid()->blockState.empty());
    // With a negative width the grid has no columns, and the range must come back as 0 without
    // reading a cell.
    EXPECT_EQ(grid()->getright(2, 0, 0), 0);
}

TEST_F(ModelTest, MovementRangeOnTheGrid) {
    struct Block {
        int type, x, y;
    };
    struct Case {
        const char* what;
        int w, h;
        std::vector<Block> others;
        Block block;
        // The range is in anchor cells along the block's own axis. For the target between two
        // blocks, columns 0 and 5 are taken in row 2, so it can go from 1 to 5 - 2 = 3. The
        // upright three-cell block on 6 x 8 uses the height: 8 - 3 = 5.
        int min, max;
    } cases[] = {
        {"2-block on an empty row", 6, 6, {}, {2, 2, 0}, 0, 4},
        {"3-block at column 0", 6, 6, {}, {4, 0, 0}, 0, 3},
        {"target between two blocks", 6, 6, {{3, 0, 2}, {3, 5, 2}}, {1, 2, 2}, 1, 3},
        {"wedged", 6, 6, {{3, 1, 2}, {3, 4, 2}}, {2, 2, 2}, 2, 2},
        {"vertical 3-block on 6 x 8", 6, 8, {}, {5, 3, 1}, 0, 5},
        {"horizontal 3-block on 6 x 8", 6, 8, {}, {4, 1, 7}, 0, 3},
        {"vertical 2-block under a block", 6, 6, {{2, 3, 4}}, {3, 3, 0}, 0, 2},
        {"already at the far end", 6, 6, {}, {2, 4, 1}, 0, 4},
        {"beyond the far end", 6, 6, {}, {2, 5, 1}, 0, 0},
        {"negative start", 6, 6, {}, {2, -1, 1}, 0, 4},
        {"unknown type", 6, 6, {}, {7, 2, 2}, 0, 0},
    };
    for (const Case& c : cases) {
        Board(c.w, c.h);
        // Only the other blocks are marked. The block being asked about is left out, as in a real
        // drag, where the press frees its cells first.
        for (const Block& b : c.others) grid()->setBlockState(b.type, b.x, b.y, 1);
        EXPECT_EQ(grid()->getleft(c.block.type, c.block.x, c.block.y), c.min) << c.what;
        EXPECT_EQ(grid()->getright(c.block.type, c.block.x, c.block.y), c.max) << c.what;
    }
}

TEST_F(ModelTest, ResetHookGivesAFreshRun) {
    gd()->cLevel = 7;
    GameData::difficulty = 4;
    GameData::totalLevel[0] = 3;
    grid()->frameW = 9;
    GameManager::getInstance()->init();
    // The reset has to put back the static values as well as the shared instances, otherwise one
    // test's level or difficulty would leak into the next.
    platform::Engine::Reset();
    EXPECT_EQ(GameData::difficulty, 0);
    EXPECT_EQ(GameData::totalLevel[0], 50);
    EXPECT_EQ(GameData::getInstance()->cLevel, 0);
    EXPECT_EQ(SlideboxData::getInstance()->frameW, 0.0f);
    EXPECT_FALSE(GameManager::inited);
}

}  // namespace
