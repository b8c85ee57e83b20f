// Dragging blocks: the range taken at the press, the axis clamp, snapping with
// ties to the even cell, the lock, and the win through the exit.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/PointerEventData.h"
#include "puzzle/GameManager.h"
#include "puzzle/MainScript.h"
#include "puzzle/TestGame.h"

using namespace Velkor_slidebox;
using namespace platform;

namespace {

class DragTest : public puzzletest::BoardFixture {
protected:
    // Builds `line` on the 600-unit board centred at the origin (cells of 100).
    void Board(const std::string& line) {
        // The level text must be in place before the scene is made and the board is built from it.
        Levels({line});
        MakeScene();
        Build();
    }
    // The index follows the order of the record's "b" list, so in kLevel 0 is the target, 1 the
    // vertical block and 2 the horizontal one.
    BlockDrag* Block(int i) { return Pieces()[static_cast<size_t>(i)]->GetComponent<BlockDrag>(); }
    // Gives the world position of a block's bottom-left corner for a cell, fractions included.
    // With cells of 100, Cell(0.6f, 2) lies 60 right of startPos and 200 above it.
    Vector3 Cell(float x, float y) { return gd()->startPos + Vector3(x, y, 0) * gd()->tileWidth; }
    // The drag handlers take a screen position, so the world point goes through the camera first.
    PointerEventData At(Vector3 world) {
        PointerEventData e(EventSystem::current());
        const Vector3 s = camera->WorldToScreenPoint(world);
        e.position = Vector2(s.x, s.y);
        return e;
    }
    // Press at a point inside the block's anchor cell.
    void Press(BlockDrag* b) {
        // Half a cell in from the corner is the middle of the anchor cell. DragTo adds the same 50
        // units, so the grip cancels out and its argument is the place where the block's corner
        // should end up.
        auto e = At(b->transform()->position() + Vector3(50, 50, 0));
        b->OnPointerDown(e);
    }
    void DragTo(BlockDrag* b, Vector3 world) {
        auto e = At(world + Vector3(50, 50, 0));
        b->OnDrag(e);
    }
    void Release(BlockDrag* b) {
        auto e = At(b->transform()->position());
        b->OnPointerUp(e);
    }
    void Seconds(float s) { Engine::Advance(s); }
};

// Target at (0,2), a vertical 3-block at column 3 on rows 0..2, a horizontal
// 2-block at (0,0), exit at (6,2).
const char* kLevel =
    "{\"w\":6,\"h\":6,\"e\":{\"x\":6,\"y\":2},\"b\":[{\"x\":0,\"y\":2,\"w\":2,\"h\":1},"
    "{\"x\":3,\"y\":0,\"w\":1,\"h\":3},{\"x\":0,\"y\":0,\"w\":2,\"h\":1}]}";

TEST_F(DragTest, PressFreesTheCellsAndDragStaysOnTheAxisWithinTheRange) {
    Board(kLevel);
    BlockDrag* target = Block(0);
    Press(target);
    // Taken() lists the cells column by column. The target's own cells 0,2 and 1,2 are gone while
    // it is held, otherwise the block would stand in its own way when the range is worked out.
    EXPECT_EQ(Taken(), "0,0 1,0 3,0 3,1 3,2 ");
    EXPECT_EQ(target->min, 0);
    // The vertical block fills column 3 of this row, so the right half of the two-cell target can
    // reach column 2 and its anchor column 1.
    EXPECT_EQ(target->max, 1);
    struct Case {
        Vector3 to, at;
    } moves[] = {
        {Cell(0.6f, 0), Cell(0.6f, 2)},  // the cross-axis offset of the pointer is ignored
        {Cell(5, 4), Cell(1, 2)},        // stopped by the vertical block
        {Cell(-3, 2), Cell(0, 2)},       // and by the board's edge
    };
    for (const Case& m : moves) {
        DragTo(target, m.to);
        EXPECT_NEAR(target->transform()->position().x, m.at.x, 1e-3f);
        EXPECT_FLOAT_EQ(target->transform()->position().y, m.at.y);
    }
    Release(target);

    BlockDrag* column = Block(1);
    Press(column);
    EXPECT_EQ(column->min, 0);
    // Three cells tall on six rows leaves 6 - 3 = 3 as the highest anchor row.
    EXPECT_EQ(column->max, 3);
    DragTo(column, Cell(0, 9));
    EXPECT_FLOAT_EQ(column->transform()->position().x, Cell(3, 0).x);
    EXPECT_NEAR(column->transform()->position().y, Cell(3, 3).y, 1e-3f);
    Release(column);
    Seconds(0.3f);
    // The first release put the target back at 0,2 and 1,2, and the second wrote the column at its
    // new rows 3 to 5.
    EXPECT_EQ(Taken(), "0,0 0,2 1,0 1,2 3,3 3,4 3,5 ");
}

TEST_F(DragTest, WedgedBlockDoesNotMove) {
    Board(
        "{\"w\":6,\"h\":6,\"e\":{\"x\":6,\"y\":0},\"b\":[{\"x\":0,\"y\":0,\"w\":2,\"h\":1},{\"x\":"
        "1,\"y\":2,\"w\":1,"
        "\"h\":2},{\"x\":2,\"y\":2,\"w\":2,\"h\":1},{\"x\":4,\"y\":1,\"w\":1,\"h\":3}]}");
    BlockDrag* wedged = Block(2);
    const Vector3 before = wedged->transform()->position();
    Press(wedged);
    // The neighbours stand in columns 1 and 4 of row 2, and the block fills the two cells between
    // them. Both ends of the range are then its own column, and each drag is clamped back to it.
    EXPECT_EQ(wedged->min, 2);
    EXPECT_EQ(wedged->max, 2);
    for (float x : {-3.0f, 5.0f}) {
        DragTo(wedged, Cell(x, 2));
        EXPECT_NEAR(wedged->transform()->position().x, before.x, 1e-3f);
    }
}

TEST_F(DragTest, ReleaseSnapsToTheNearestCellTiesToEven) {
    struct Case {
        // Three anchors end in exactly one half: 0.5 goes to 0, while 1.5 and 2.5 both go to 2.
        // Plain rounding up would give 1 and 3 for the first and last. The values 1.49 and 1.51
        // show that off a tie the nearer cell is taken.
        int block;  // 2: horizontal 2-block at (0,5); 1: vertical 3-block at (3,0)
        float at;   // anchor along the axis where the block is released
        int cell;
    } cases[] = {
        {2, 0.5f, 0},  {2, 1.5f, 2}, {2, 2.5f, 2}, {2, 1.49f, 1},
        {2, 1.51f, 2}, {1, 0.5f, 0}, {1, 1.5f, 2}, {1, 2.5f, 2},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        // Each case starts from a reset engine, and the types are registered again before the new
        // scene is made.
        RegisterPuzzleTypes();
        Board(
            "{\"w\":6,\"h\":6,\"e\":{\"x\":6,\"y\":2},\"b\":[{\"x\":0,\"y\":2,\"w\":2,\"h\":1},"
            "{\"x\":3,\"y\":0,\"w\":1,\"h\":3},{\"x\":0,\"y\":5,\"w\":2,\"h\":1}]}");
        BlockDrag* b = Block(c.block);
        const bool vertical = c.block == 1;
        Press(b);
        // Where a drag left it, exactly.
        b->transform()->SetPosition(vertical ? Cell(3, c.at) : Cell(c.at, 5));
        Release(b);
        Seconds(0.25f);
        const Vector3 want =
            vertical ? Cell(3, static_cast<float>(c.cell)) : Cell(static_cast<float>(c.cell), 5);
        EXPECT_NEAR(b->transform()->position().x, want.x, 1e-3f) << c.block << " at " << c.at;
        EXPECT_NEAR(b->transform()->position().y, want.y, 1e-3f) << c.block << " at " << c.at;
        const auto& grid = SlideboxData::getInstance()->blockState;
        for (int k = 0; k < (vertical ? 3 : 2); ++k)
            EXPECT_EQ(vertical ? grid[3][c.cell + k] : grid[c.cell + k][5], 1)
                << c.block << " at " << c.at;
        const std::string taken = Taken();
        // Each taken cell prints one comma, so the count is the number of cells: 2 for the target,
        // 3 for the vertical block and 2 for the other. A higher count would mean that a cell was
        // left marked where the block had been.
        EXPECT_EQ(std::count(taken.begin(), taken.end(), ','), 7) << c.block << " at " << c.at;
        EXPECT_EQ(b->offset, Vector3::zero());
    }
}

TEST_F(DragTest, PressWhileSnappingTakesTheCellBeingSnappedTo) {
    Board(kLevel);
    BlockDrag* b = Block(2);
    Press(b);
    // The nearest cell to 1.4 is 1, so the release claims cells 1,0 and 2,0 while the block is
    // still sliding there.
    b->transform()->SetPosition(Cell(1.4f, 0));
    Release(b);
    Seconds(0.1f);  // half-way through the snap to cell 1
    Press(b);
    // The second press has to free the claimed cells 1,0 and 2,0, not the ones under the moving
    // picture. If either stayed marked, the block would later be blocked by itself.
    EXPECT_EQ(Taken(), "0,2 1,2 3,0 3,1 3,2 ");
    EXPECT_EQ(b->min, 0);
    EXPECT_EQ(b->max, 1);
    // The finger stays down for longer than the rest of the snap before letting go, and the block
    // must still end on cell 1 with its cells marked once.
    Seconds(0.3f);
    Release(b);
    Seconds(0.3f);
    EXPECT_NEAR(b->transform()->position().x, Cell(1, 0).x, 1e-3f);
    EXPECT_EQ(Taken(), "0,2 1,0 1,2 2,0 3,0 3,1 3,2 ");
}

TEST_F(DragTest, LockedBoardIgnoresPressDragAndRelease) {
    Board(kLevel);
    BlockDrag* b = Block(2);
    const std::string cells = Taken();
    const Vector3 before = b->transform()->position();
    // The lock comes before the press, so the whole gesture has to leave no trace, although the
    // block has a free cell to its right.
    gd()->isLock = true;
    Press(b);
    DragTo(b, Cell(4, 0));
    Release(b);
    Seconds(0.3f);
    EXPECT_EQ(Taken(), cells);
    EXPECT_EQ(b->transform()->position(), before);
}

TEST_F(DragTest, LockDuringAPressStillPutsTheBlockBackInTheGrid) {
    // The target starts in front of the exit: a release here would win.
    Board("{\"w\":6,\"h\":6,\"e\":{\"x\":6,\"y\":2},\"b\":[{\"x\":4,\"y\":2,\"w\":2,\"h\":1}]}");
    BlockDrag* target = Block(0);
    Press(target);
    // The target is the only block, so while it is held no cell is taken.
    EXPECT_EQ(Taken(), "");
    gd()->isLock = true;  // the tip panel opens under the finger
    // This drag is ignored because of the lock, so the block is still at column 4 when the finger
    // lifts. The release must nevertheless mark its cells again, or other blocks could later pass
    // through it.
    DragTo(target, Cell(1, 2));
    Release(target);
    EXPECT_EQ(Taken(), "4,2 5,2 ");
    EXPECT_TRUE(target->canMove) << "no win while the board is locked";
    EXPECT_NEAR(target->transform()->position().x, Cell(4, 2).x, 1e-3f);
}

TEST_F(DragTest, TargetInFrontOfTheExitWinsOneCellShortDoesNot) {
    Board("{\"w\":6,\"h\":6,\"e\":{\"x\":6,\"y\":2},\"b\":[{\"x\":0,\"y\":2,\"w\":2,\"h\":1}]}");
    GameObject::New("all_level");  // a game screen beside a level list builds nothing itself
    GameObject::New("Game")->AddComponent<MainScript>();
    Step();
    // The win is carried by the game screen, so the test stops here if the screen did not register
    // itself during the step.
    ASSERT_TRUE(gd()->main);
    GameManager::getInstance()->init();
    BlockDrag* target = Block(0);

    Press(target);
    // The exit is at column 6 and the target is two cells wide, so it wins from column 4. Column 3
    // is one short.
    DragTo(target, Cell(3, 2));
    Release(target);
    // Longer than the drive out takes, so a win started by mistake would have shown by now.
    Seconds(2.5f);
    EXPECT_TRUE(target->canMove);
    EXPECT_FALSE(gd()->isLock);
    EXPECT_FALSE(gd()->isWin);

    Press(target);  // the player drags on
    DragTo(target, Cell(4, 2));
    Release(target);
    // The win takes hold in two stages. On release the block and board are locked at once, while
    // isWin follows only when the block has driven out, between 1.9 and 2.2 seconds later.
    EXPECT_FALSE(target->canMove);
    EXPECT_TRUE(gd()->isLock);
    Seconds(1.9f);
    EXPECT_FALSE(gd()->isWin) << "the block is still driving out";
    Seconds(0.3f);
    EXPECT_TRUE(gd()->isWin);
    // The drive ends one unit beyond the corner of the exit cell.
    EXPECT_NEAR(target->transform()->position().x, Cell(6, 2).x + 1, 1e-3f);
    // For difficulty 0 this holds the highest open level, now 1, and the next key marks level 0 of
    // that difficulty as solved.
    EXPECT_EQ(PlayerPrefs::GetInt("levelPassed0"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("slidebox_0_0"), 1);
    EXPECT_EQ(gd()->bestScore, 1);

    Press(target);  // a won block no longer moves
    DragTo(target, Cell(0, 2));
    EXPECT_NEAR(target->transform()->position().x, Cell(6, 2).x + 1, 1e-3f);
}

TEST_F(DragTest, WinWithoutAGameScreenGoesToTheTestCube) {
    Board("{\"w\":6,\"h\":6,\"e\":{\"x\":6,\"y\":4},\"b\":[{\"x\":2,\"y\":4,\"w\":2,\"h\":1}]}");
    auto* cube = GameObject::New("testCube")->AddComponent<TestGame>();
    // The cube gets a frame to start up before the win needs it, as there is no MainScript in this
    // scene.
    Step();
    BlockDrag* target = Block(0);
    Press(target);
    // The exit is at column 6 of row 4, so anchor column 4 puts the two-cell target right in front
    // of it.
    DragTo(target, Cell(4, 4));
    Release(target);
    Seconds(2.1f);
    EXPECT_TRUE(gd()->isWin);
    EXPECT_TRUE(cube->IsAlive());
}

}  // namespace
