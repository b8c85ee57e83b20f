// The level editor on the shipped editor scene: blocks dragged from the
// palette onto the board by a finger, the record they make, the checks beside
// it, the test screen, and saving the record to a level file.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "SceneDriver.h"
#include "platform/core/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/InputField.h"
#include "puzzle/LevelEditor.h"
#include "puzzle/solver/LevelBands.h"

using namespace platform;
using namespace Velkor_slidebox;
namespace fs = std::filesystem;

namespace {

// The record field shows this text, compared word for word, whenever the board has no start block.
const char* const kNoLevel = "level map is empty or without the startBlock";

class EditorSceneTest : public puzzletest::SceneDriver {
protected:
    void SetUp() override {
        SceneDriver::SetUp();
        // The size is set before the scene loads, so the scene starts up with it and later pointer
        // positions refer to the same screen.
        Screen::SetResolution(1280, 720);
        ASSERT_TRUE(SceneManager::LoadSceneNow(128)) << carpark::testing::LogText();
        Step(2);
        editor = GameObject::Find("Canvas")->GetComponent<LevelEditor>();
        ASSERT_NE(editor, nullptr);
    }
    std::string Record() const { return editor->jsonField->text(); }
    // Counts the copies under the container. The palette blocks themselves are not among them, so
    // a refused drop leaves the number as it was.
    int Placed() const { return GameObject::Find("container")->transform()->childCount(); }
    // A finger from a palette block (or a placed one) to the cell where its
    // bottom-left corner should land.
    void Place(GameObject* block, int col, int row) {
        // The finger takes the block a little inside its corner, and the same amount is added to
        // the drop point. The two cancel out, so the corner itself lands on the corner of the
        // cell.
        const Vector3 grip(0.2f, 0.2f, 0.0f);
        const Vector3 from = block->transform()->position() + grip;
        Drag(Vector3(from.x, from.y, 0), editor->cellCorner(col, row) + grip);
        Step();
    }
    void Place(const std::string& palette, int col, int row) {
        Place(GameObject::Find(palette), col, row);
    }
    // Taps until the label shows n, so n must lie within 5 to 20. The buttons stop at those
    // limits, and for a value beyond them the loop would not end.
    void Size(int n) {
        while (editor->labelSize() < n) Tap("EditorRoot/EditorCanvas/btnPlus", 0.05f);
        while (editor->labelSize() > n) Tap("EditorRoot/EditorCanvas/btnMinus", 0.05f);
    }
    // The check runs on a worker thread: headless frames take no real time,
    // so each one waits a little for it, as a screen's frames would.
    std::string Solvability() {
        // The frame limit keeps a check that does not finish from hanging the test. The text is
        // then returned as it stands, and the caller's comparison fails.
        for (int f = 0; f < 5000 && editor->checking(); ++f) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        return editor->solveText->text;
    }
    LevelEditor* editor = nullptr;
};

TEST_F(EditorSceneTest, OneStartBlockMakesTheRecordAndASecondCannotBeTaken) {
    ASSERT_EQ(editor->labelSize(), 6);
    EXPECT_EQ(Record(), kNoLevel);
    Place("blocks1", 1, 2);
    // The exit is not placed by hand. It follows from the start block: x is the board's width, 6,
    // just past the right edge, and y is the block's row, 2.
    EXPECT_EQ(Record(), R"({"b":[{"x":1,"y":2,"w":2,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})");
    // Sliding from column 1 to column 4 counts as one move, however many cells it covers.
    EXPECT_EQ(Solvability(), "Solvable in 1 move");
    // The copy spans two cells by one.
    auto* sr = GameObject::Find("new_blocks1")->GetComponent<SpriteRenderer>();
    EXPECT_NEAR(sr->bounds().size().x, 2 * editor->frameWidth / 6, 1e-3f);
    EXPECT_NEAR(sr->bounds().size().y, editor->frameHeight / 6, 1e-3f);

    Place("blocks1", 3, 4);
    // The start block is already on the board, so the palette gives no second one, and the free
    // cells at 3,4 stay empty.
    EXPECT_EQ(Placed(), 1);
    EXPECT_EQ(Record(), R"({"b":[{"x":1,"y":2,"w":2,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})");
}

TEST_F(EditorSceneTest, DropsOffTheBoardOrOverABlockAreRemovedAndTheStartBlockComesFirst) {
    Place("blocks2", 0, 0);
    Place("blocks1", 2, 3);
    // The start block was placed second but is written first, because a record's first block is
    // the target.
    const std::string record =
        R"({"b":[{"x":2,"y":3,"w":2,"h":1}, {"x":0,"y":0,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})";
    EXPECT_EQ(Record(), record);
    struct Case {
        const char* palette;
        int col, row;
    };
    // Five ways to fail on a size 6 board: blocks4 would need column 6, blocks5 would need row 6,
    // blocks3 would cover the start block's cell 3,3, blocks2 would cover 1,0 of the block already
    // there, and the last one starts left of the board.
    for (Case c : {Case{"blocks4", 4, 1}, Case{"blocks5", 5, 4}, Case{"blocks3", 3, 2},
                   Case{"blocks2", 1, 0}, Case{"blocks2", -1, 5}}) {
        SCOPED_TRACE(std::string(c.palette) + " " + std::to_string(c.col) + "," + std::to_string(c.row));
        Place(c.palette, c.col, c.row);
        EXPECT_EQ(Placed(), 2);
        EXPECT_EQ(Record(), record);
    }
    // A placed block picked up again and moved frees its old cells.
    Place(GameObject::Find("container")->transform()->GetChild(0)->gameObject(), 0, 4);
    // This drop covers 0,0 and 0,1, so it can succeed only if the moved block has given up its old
    // cell 0,0.
    Place("blocks3", 0, 0);
    EXPECT_EQ(Placed(), 3);
    EXPECT_EQ(Record(), R"({"b":[{"x":2,"y":3,"w":2,"h":1}, {"x":0,"y":4,"w":2,"h":1}, )"
                        R"({"x":0,"y":0,"w":1,"h":2}],"e":{"x":6,"y":3},"w":6,"h":6})");
}

TEST_F(EditorSceneTest, SizeChangesClearTheBoardWithinFiveToTwenty) {
    Place("blocks1", 0, 0);
    Tap("EditorRoot/EditorCanvas/btnPlus", 0.05f);
    EXPECT_EQ(editor->labelSize(), 7);
    // The record depends on the board's size, so a size change starts again from an empty board.
    EXPECT_EQ(Placed(), 0);
    EXPECT_EQ(Record(), kNoLevel);
    Size(5);
    Tap("EditorRoot/EditorCanvas/btnMinus", 0.05f);
    EXPECT_EQ(editor->labelSize(), 5);
    Size(20);
    Tap("EditorRoot/EditorCanvas/btnPlus", 0.05f);
    EXPECT_EQ(editor->labelSize(), 20);
    // The furthest corner a two-cell block fits on a board of 20, using columns 18 and 19 of row
    // 19.
    Place("blocks1", 18, 19);
    EXPECT_EQ(Record(), R"({"b":[{"x":18,"y":19,"w":2,"h":1}],"e":{"x":20,"y":19},"w":20,"h":20})");
}

TEST_F(EditorSceneTest, PlayNeedsARecordAndTheTestScreenBuildsIt) {
    Tap("Canvas/btnPlay", 0.1f);
    EXPECT_TRUE(Shown("EditorRoot"));
    EXPECT_FALSE(Shown("TestRoot"));
    EXPECT_EQ(Label("Canvas/btnPlay/Text"), "play");

    Place("blocks1", 0, 3);
    // The three-cell block stands in column 3 on rows 2 to 4 and shuts off row 3. It has to go
    // down to rows 0 to 2 before the target can leave, so the level takes more than one drag.
    Place("blocks5", 3, 2);
    Tap("Canvas/btnPlay", 0.2f);
    EXPECT_FALSE(Shown("EditorRoot"));
    ASSERT_TRUE(Shown("TestRoot"));
    EXPECT_EQ(Label("Canvas/btnPlay/Text"), "edit");
    GameObject* holder = GameObject::Find("gridContainer");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform()->childCount(), 3) << "two blocks and the exit";
    EXPECT_EQ(GameData::getInstance()->blockSizex, 6);
    // The author solves it on the test screen: the cube turns red.
    ASSERT_TRUE(SolveByDrags());
    // The win is reported only after the target has driven out, which takes about two seconds.
    Engine::Advance(2.5f);
    EXPECT_TRUE(GameData::getInstance()->isWin);
    EXPECT_EQ(GameObject::Find("testCube")->GetComponent<SpriteRenderer>()->color, Color(1, 0, 0, 1));

    Tap("Canvas/btnPlay", 0.1f);
    EXPECT_TRUE(Shown("EditorRoot"));
    EXPECT_EQ(Label("Canvas/btnPlay/Text"), "play");
    // Testing works on a built copy of the level, so the solved board must not show up in the
    // editor.
    EXPECT_EQ(Placed(), 2) << "the edited level is still there";
}

// The first shipped level of each difficulty band built block by block: the
// editor gives its record and the solver's answer beside it.
TEST_F(EditorSceneTest, SolvabilityLineAgreesWithTheSolverForALevelOfEachBand) {
    // Indexed by block type, which starts at 1, so entry 0 is only a filler.
    const char* palette[] = {"", "blocks1", "blocks2", "blocks3", "blocks4", "blocks5"};
    for (int d = 0; d < kLevelFiles; ++d) {
        SCOPED_TRACE(d);
        std::ifstream in(ContentRoot() + "/resources/slidebox/" + std::to_string(d) + ".txt");
        std::string line;
        ASSERT_TRUE(std::getline(in, line));
        SolverLevel level;
        ASSERT_TRUE(SolverLevel::Parse(line, level));
        Size(level.w);
        // Size() taps nothing if the board already has the right size, and the blocks of the
        // previous level would then stay, so the board is cleared explicitly.
        Tap("EditorRoot/EditorCanvas/btnClear", 0.05f);
        for (size_t b = 0; b < level.blocks.size(); ++b)
            Place(palette[BlockType(level, b)], level.blocks[b].x, level.blocks[b].y);
        // The field shows the record with its blocks spaced apart, so the compact text goes
        // through the same formatting before it is compared.
        EXPECT_EQ(Record(), LevelEditor::readable(level.ToJson()));
        SolverLevel shown;
        ASSERT_TRUE(SolverLevel::Parse(Record(), shown)) << "the field holds JSON";
        // Parsing the field again shows that the added spacing does not change the level.
        EXPECT_EQ(shown, level);
        const SolveResult r = Solve(level);
        EXPECT_EQ(Solvability(), "Solvable in " + std::to_string(r.moves) + " moves");
        EXPECT_GE(r.moves, kLevelBands[d].minMoves);
    }
    // A board the target cannot leave.
    Size(6);
    Tap("EditorRoot/EditorCanvas/btnClear", 0.05f);
    Place("blocks1", 0, 2);
    Place("blocks5", 3, 0);
    Place("blocks5", 3, 3);
    // The two three-cell blocks fill all six rows of column 3. Neither can move, so row 2 stays
    // shut.
    EXPECT_EQ(Solvability(), "Not solvable");
}

TEST(EditorSaveTest, LevelFileNamesStayInTheDataFolder) {
    // The process number in the name keeps test runs at the same time out of each other's folders.
    const fs::path dir = fs::temp_directory_path() / ("carpark_editor_" + std::to_string(::getpid()));
    fs::create_directories(dir / "levels");
    fs::create_directories(dir.string() + "_outside");
    // The link sits inside the levels folder but leads out of it, so "link/x" would be written
    // elsewhere if the name were accepted.
    fs::create_directory_symlink(dir.string() + "_outside", dir / "levels" / "link");
    const std::string folder = dir.string();
    EXPECT_EQ(LevelEditor::levelFilePath(folder, "my-levels_2"), (dir / "levels" / "my-levels_2.txt").string());
    for (const char* bad : {"", "../escape", "a/b", "/etc/passwd", "..", ".hidden", "a\\b", "x..y", "link/x"})
        EXPECT_EQ(LevelEditor::levelFilePath(folder, bad), "") << bad;
    // A name of 65 plain letters is refused for its length alone.
    EXPECT_EQ(LevelEditor::levelFilePath(folder, std::string(65, 'a')), "");
    EXPECT_EQ(LevelEditor::levelFilePath("", "name"), "");
    std::error_code ec;
    // The overload with an error code does not throw, so a failed clean-up does not fail the test.
    fs::remove_all(dir, ec);
    fs::remove_all(dir.string() + "_outside", ec);
}

TEST_F(EditorSceneTest, SaveAppendsTheRecordToTheNamedFileOrRefusesTheName) {
    const fs::path dir = fs::temp_directory_path() / ("carpark_editor_save_" + std::to_string(::getpid()));
    editor->dataFolder = dir.string();
    Tap("EditorRoot/EditorCanvas/btnSave", 0.05f);
    // Without a record the save stops before it creates the folder.
    EXPECT_FALSE(fs::exists(dir / "levels")) << "nothing to save yet";
    Place("blocks1", 1, 2);
    const std::string first = Record();
    editor->saveName->SetText("../escape");
    Tap("EditorRoot/EditorCanvas/btnSave", 0.05f);
    // From the levels folder "../escape" would lead here. The next check looks one level higher,
    // in case the name was joined to the data folder itself.
    EXPECT_FALSE(fs::exists(dir / "escape.txt"));
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.txt"));
    EXPECT_NE(Label("EditorRoot/EditorCanvas/txtSave").find("plain name"), std::string::npos);

    editor->saveName->SetText("mine");
    Tap("EditorRoot/EditorCanvas/btnSave", 0.05f);
    Place("blocks3", 4, 0);
    const std::string second = Record();
    Tap("EditorRoot/EditorCanvas/btnSave", 0.05f);
    std::ifstream in(dir / "levels" / "mine.txt");
    std::stringstream text;
    text << in.rdbuf();
    // The first record holds a single block, so its field text has no spacing and equals the
    // compact form. The second has two blocks, and for it the compact text is taken from
    // tempLevel.
    EXPECT_EQ(text.str(), first + "\n" + editor->tempLevel.ToString() + "\n")
        << "one compact record per line, as the level files";
    EXPECT_NE(second, editor->tempLevel.ToString()) << "the field spaces its blocks apart";
    std::error_code ec;
    fs::remove_all(dir, ec);
}

class EditorEntryTest : public puzzletest::SceneDriver {};

TEST_F(EditorEntryTest, EditorIsReachedFromThePuzzlesMainPanelAndLeadsBack) {
    OpenPuzzle();
    Tap("MenuCanvas/all_mainMenu/btnEditor", 0.1f);
    Step(2);
    ASSERT_EQ(SceneManager::GetActiveScene()->buildIndex, 128);
    Tap("Canvas/btnBack", 0.1f);
    Step(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 121);
    // Leaving the editor must also end the test mode, or the puzzle scene would start with the
    // flag still set.
    EXPECT_FALSE(GameData::getInstance()->isTesting);
}

}  // namespace
