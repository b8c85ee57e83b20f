// Building the board from a level record: frame measuring, scaling, layout
// values, the exit, the occupancy grid, and the life of a board.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "platform/core/Debug.h"
#include "puzzle/GameManager.h"

using namespace Velkor_slidebox;
using namespace platform;

namespace {

// A 6 x 6 board with five blocks. Rows count from the bottom, and the exit at x = 6 lies just
// outside the last column, in the row of the first block.
const char* kLevel =
    "{\"w\":6,\"h\":6,\"e\":{\"x\":6,\"y\":2},\"b\":[{\"x\":0,\"y\":2,\"w\":2,\"h\":1},{\"x\":3,"
    "\"y\":0,\"w\":1,"
    "\"h\":3},{\"x\":2,\"y\":4,\"w\":3,\"h\":1},{\"x\":5,\"y\":1,\"w\":1,\"h\":2},{\"x\":0,\"y\":0,"
    "\"w\":2,\"h\":1}]}";

// The cells of kLevel in the format of Taken(): block sizes 2 + 3 + 3 + 2 + 2 make 12 cells,
// sorted by column and then row.
const char* kTaken = "0,0 0,2 1,0 1,2 2,4 3,0 3,1 3,2 3,4 4,4 5,1 5,2 ";

class BoardTest : public puzzletest::BoardFixture {};

// The cell size is the frame's width divided by the columns, so 600 / 6 = 100 and 600 / 5 = 120.
// The height plays no part: a 6 x 8 board keeps 100 and is simply taller than the frame.
TEST_F(BoardTest, FrameSizesSquareCellsCentredOnTheBoard) {
    struct Case {
        const char* what;
        Frame frame;
        float frameWidth, scaleX;
        int w, h;
        float tile;
        const char* taken;
    } cases[] = {
        {"600-unit chessboard, 6 columns", Frame::Chessboard, 600, 1, 6, 6, 100, kTaken},
        {"chessboard at x scale 0.5", Frame::Chessboard, 600, 0.5f, 6, 6, 50, kTaken},
        {"6 x 8 board", Frame::Chessboard, 600, 1, 6, 8, 100, kTaken},
        // The block at column 5 lies off this board: shown, but not in the grid.
        {"5 columns", Frame::Chessboard, 600, 1, 5, 5, 120,
         "0,0 0,2 1,0 1,2 2,4 3,0 3,1 3,2 3,4 4,4 "},
        {"Roundsquare sprite of 6 units", Frame::Roundsquare, 0, 1, 6, 6, 1, kTaken},
    };
    // Three different coordinates away from the origin, so a mixed-up axis or a forgotten offset
    // shows.
    const Vector3 centre(40, -20, 5);
    for (const Case& c : cases) {
        Engine::Reset();
        // Follows every reset, so that the puzzle types are registered in the fresh engine before
        // the scene is made.
        RegisterPuzzleTypes();
        std::string level = kLevel;
        // find() stops at the first match, which is the board's own width because it leads the
        // record. The 5 is the length of the text being replaced.
        level.replace(level.find("\"w\":6"), 5, "\"w\":" + std::to_string(c.w));
        level.replace(level.find("\"h\":6"), 5, "\"h\":" + std::to_string(c.h));
        Levels({level});
        MakeScene(c.frame, c.frameWidth, c.scaleX, centre);
        Build();
        const float t = c.tile;
        EXPECT_FLOAT_EQ(gd()->tileWidth, t) << c.what;
        EXPECT_EQ(gd()->cameraOffset, centre) << c.what;
        // startPos is the bottom-left corner of the grid. With 6 x 6 cells of 100 around (40, -20)
        // it is (-260, -320); with eight rows y becomes -420.
        EXPECT_FLOAT_EQ(gd()->startPos.x, centre.x - t * c.w * 0.5f) << c.what;
        EXPECT_FLOAT_EQ(gd()->startPos.y, centre.y - t * c.h * 0.5f) << c.what;
        EXPECT_EQ(gd()->startPos.z, centre.z) << c.what;
        EXPECT_EQ(gd()->blockSizex, c.w);
        EXPECT_EQ(gd()->blockSizey, c.h);
        const std::vector<GameObject*> p = Pieces();
        // Names follow the shape, not the place in the record. The leading 2 x 1 block is "1" and
        // a later one "2", 1 x 2 is "3", 3 x 1 is "4" and 1 x 3 is "5".
        ASSERT_EQ(Names(), (std::vector<std::string>{"1", "5", "4", "3", "2", "exitarea(Clone)"}))
            << c.what;
        // Bottom-left cell of each block, in record order, which is also the order of the pieces.
        const int anchors[5][2] = {{0, 2}, {3, 0}, {2, 4}, {5, 1}, {0, 0}};
        const float cells[5] = {2, 1, 3, 1, 2};
        for (int i = 0; i < 5; ++i) {
            const Vector3 pos = p[i]->transform()->position();
            EXPECT_NEAR(pos.x, gd()->startPos.x + t * anchors[i][0], 1e-3f)
                << c.what << " block " << i;
            EXPECT_NEAR(pos.y, gd()->startPos.y + t * anchors[i][1], 1e-3f)
                << c.what << " block " << i;
            EXPECT_NEAR(p[i]->GetComponent<SpriteRenderer>()->bounds().size().x, t * cells[i],
                        1e-3f)
                << c.what;
            EXPECT_NE(p[i]->GetComponent<BlockDrag>(), nullptr);
        }
        const Vector3 exit = p[5]->transform()->position();
        // The exit is placed by its own record coordinates, whatever the number of columns; on the
        // five-column board it ends up one cell further out.
        EXPECT_NEAR(exit.x, gd()->startPos.x + 6 * t, 1e-3f) << c.what;
        EXPECT_NEAR(exit.y, gd()->startPos.y + 2 * t, 1e-3f) << c.what;
        EXPECT_NEAR(p[5]->GetComponent<SpriteRenderer>()->bounds().size().x, t, 1e-3f) << c.what;
        EXPECT_EQ(Taken(), c.taken) << c.what;
    }
    // The data object keeps the values of the last board built, so these two lines depend on which
    // case ends the table.
    EXPECT_FLOAT_EQ(SlideboxData::getInstance()->frameW, 6.0f);  // the Roundsquare case, last
    EXPECT_FLOAT_EQ(SlideboxData::getInstance()->frameH, 6.0f);
}

// Odd records still give a board with an exit. Without "e", or with a line that cannot be parsed,
// the exit sits at startPos. The 2 x 2 block has no picture of its own: it becomes piece "2" and
// takes only the two cells of its bottom row.
TEST_F(BoardTest, RecordEdgeCases) {
    struct Case {
        const char* what;
        const char* line;
        std::vector<std::string> names;
        const char* taken;
        float exitX, exitY;  // in cells from startPos
    } cases[] = {
        {"empty b",
         "{\"w\":6,\"h\":6,\"e\":{\"x\":6,\"y\":2},\"b\":[]}",
         {"exitarea(Clone)"},
         "",
         6,
         2},
        {"1 x 2 first block",
         "{\"w\":6,\"h\":6,\"e\":{\"x\":6,\"y\":2},\"b\":[{\"x\":1,\"y\":1,\"w\":1,\"h\":2}]}",
         {"3", "exitarea(Clone)"},
         "1,1 1,2 ",
         6,
         2},
        {"2 x 2 block",
         "{\"w\":6,\"h\":6,\"e\":{\"x\":6,\"y\":2},\"b\":[{\"x\":0,\"y\":2,\"w\":2,\"h\":1},"
         "{\"x\":3,\"y\":3,\"w\":2,\"h\":2}]}",
         {"1", "2", "exitarea(Clone)"},
         "0,2 1,2 3,3 4,3 ",
         6,
         2},
        {"no e",
         "{\"w\":6,\"h\":6,\"b\":[{\"x\":0,\"y\":2,\"w\":2,\"h\":1}]}",
         {"1", "exitarea(Clone)"},
         "0,2 1,2 ",
         0,
         0},
        {"b not an array",
         "{\"w\":6,\"h\":6,\"e\":{\"x\":6,\"y\":1},\"b\":{\"x\":1}}",
         {"exitarea(Clone)"},
         "",
         6,
         1},
        {"broken line", "{\"w\":6,\"h\":", {"exitarea(Clone)"}, "", 0, 0},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        RegisterPuzzleTypes();
        // Level 0 sets the layout; level 1 is the case, built on the next board.
        Levels({kLevel, c.line});
        MakeScene();
        Build();
        const Vector3 start = gd()->startPos;
        // Removes the first board without starting a new one, so cLevel can be changed before the
        // next Build().
        builder->clear(false);
        gd()->cLevel = 1;
        // Drops what the first board logged, so the check for the parse message sees the second
        // build only.
        Debug::Clear();
        Build();
        EXPECT_EQ(Names(), c.names) << c.what;
        EXPECT_EQ(Taken(), c.taken) << c.what;
        EXPECT_FLOAT_EQ(gd()->tileWidth, 100) << c.what;
        EXPECT_EQ(gd()->startPos, start)
            << c.what << ": a board without blocks keeps the last layout";
        const Vector3 exit = Pieces().back()->transform()->position();
        EXPECT_NEAR(exit.x, start.x + 100 * c.exitX, 1e-3f) << c.what;
        EXPECT_NEAR(exit.y, start.y + 100 * c.exitY, 1e-3f) << c.what;
        // Compares two truth values, so the message must appear for the broken line and must be
        // absent for all the others.
        EXPECT_EQ(Debug::Contains("not valid JSON"), std::string(c.what) == "broken line")
            << c.what;
    }
}

// Follows the routine step by step: nothing right after init(), pieces after one frame, started
// blocks after two. The drag type shows the last step, going from 0 to 1.
TEST_F(BoardTest, BuildTakesTwoFramesAndStartsTheBlocksAfterIt) {
    Levels({kLevel});
    MakeScene();
    Step();
    EXPECT_TRUE(GameManager::inited) << "the builder's start runs the puzzle start-up";
    builder->init();
    EXPECT_EQ(Holder(), nullptr);
    Step();
    ASSERT_NE(Holder(), nullptr) << "built at the end of the first frame";
    EXPECT_EQ(builder->gridContainer.get(), Holder());
    EXPECT_EQ(Holder()->transform()->parent(),
              GameObject::Find("gridContainerori")->transform()->parent());
    auto* drag = Pieces()[0]->GetComponent<BlockDrag>();
    EXPECT_EQ(drag->type, 0);
    Step();
    EXPECT_EQ(drag->type, 1);
    EXPECT_FLOAT_EQ(drag->startX, gd()->startPos.x);
    // The first block lies in row 2, so it starts 2 * 100 above the corner.
    EXPECT_FLOAT_EQ(drag->startY, gd()->startPos.y + 200);
    EXPECT_EQ(drag->camera1.get(), camera);
}

// Ref turns false once its object is destroyed, which lets the test tell a destroyed holder from
// one that was merely replaced.
TEST_F(BoardTest, ClearAndInitReplaceTheBoard) {
    Levels({kLevel});
    MakeScene();
    Build();
    Ref<GameObject> first = Holder();
    Ref<GameObject> stray = GameObject::New("stray", builderObject->transform());

    builder->init();  // removes the builder's own children only
    Step(2);
    EXPECT_FALSE(stray);
    EXPECT_TRUE(first) << "the previous holder is the caller's to destroy";
    int holders = 0;
    // Counts by name among the siblings, as a lookup by name would return only one of the two
    // holders.
    for (int i = 0; i < first->transform()->parent()->childCount(); ++i)
        holders += first->transform()->parent()->GetChild(i)->gameObject()->name == "gridContainer";
    EXPECT_EQ(holders, 2);
    DestroyImmediate(first.get());

    Ref<GameObject> second = Holder();
    builder->clear(false);
    EXPECT_FALSE(second) << "destroyed at once";
    EXPECT_EQ(Holder(), nullptr);
    // Two frames are what a build needs, so a rebuild started by mistake would show up by now.
    Step(2);
    EXPECT_EQ(Holder(), nullptr);

    builder->clear(true);
    Step(2);
    ASSERT_NE(Holder(), nullptr);
    // Five blocks and the exit, built again without another init() from the test.
    EXPECT_EQ(Pieces().size(), 6u);
}

// While isTesting is set the record comes from testData. The level file holds a different board,
// so the names, the width of 5 and the cell size 600 / 5 = 120 show which one was used.
TEST_F(BoardTest, EditorLevelIsBuiltWhileTesting) {
    Levels({kLevel});
    MakeScene();
    gd()->isTesting = true;
    gd()->testData = JSONNode::Parse(
        "{\"b\":[{\"x\":1,\"y\":2,\"w\":2,\"h\":1}],\"e\":{\"x\":5,\"y\":2},\"w\":5,\"h\":5}");
    gd()->cLevel = 7;  // no such line: ignored while testing
    Build();
    EXPECT_EQ(Names(), (std::vector<std::string>{"1", "exitarea(Clone)"}));
    EXPECT_EQ(gd()->blockSizex, 5);
    EXPECT_FLOAT_EQ(gd()->tileWidth, 120);
    EXPECT_EQ(Taken(), "1,2 2,2 ");
    // Compared as text, which covers the whole record.
    EXPECT_EQ(builder->levelData.ToString(), gd()->testData.ToString());
}

TEST_F(BoardTest, MissingBoardObjectsAreLoggedAndNothingIsBuilt) {
    struct Case {
        const char* what;
        Frame frame;
        const char* remove;
        const char* log;
    } cases[] = {
        {"no template holder", Frame::Chessboard, "gridContainerori", "no \"gridContainerori\""},
        {"no frame", Frame::None, nullptr, "no board frame"},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        RegisterPuzzleTypes();
        Levels({kLevel});
        MakeScene(c.frame);
        // Taken out after the scene is made and before the build, so the builder meets a scene
        // that lacks only this one object.
        if (c.remove) DestroyImmediate(GameObject::Find(c.remove));
        Debug::Clear();
        Build();
        // A failed build must leave no half-made holder behind, and the log must name what was
        // missing.
        EXPECT_EQ(Holder(), nullptr) << c.what;
        EXPECT_TRUE(Debug::Contains(c.log)) << c.what;
    }
}

}  // namespace
