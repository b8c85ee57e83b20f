/*
 * Runs the level editor screen: it sizes the board, turns the placed blocks into a level record,
 * checks that the level can be solved, and tests or saves it. The size label is the source of the
 * board size, and the cell conversions and the occupied grid follow it. Each change ends in
 * recordData, which sets tempLevel, the record that play and save use and that is null while the
 * level is incomplete. The solver runs on one worker thread, started by check and collected by
 * Update.
 */
#include "puzzle/LevelEditor.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/SpriteRenderer.h"
#include "puzzle/BlockDrag.h"
#include "puzzle/BlockLevel.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/ScreenParts.h"
#include "store/GameModes.h"

namespace Velkor_slidebox {

using namespace platform;
namespace fs = std::filesystem;

namespace {

const char* const kNoLevel = "level map is empty or without the startBlock";
// Positions the check may keep: enough for every shipped level many times
// over, and a bound on the memory and time of a check of a large board.
constexpr uint64_t kCheckStates = uint64_t{1} << 22;

// Gives null both when no object has the name and when the object lacks the component.
template <class T>
T* Found(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

// Takes palette names and the "new_" names of placed copies alike: "new_blocks4" is 3 by 1, as is
// "blocks4". An unknown name gives 0 by 0.
void LevelEditor::blockSize(const std::string& name, int& w, int& h) {
    std::string base = name.rfind("new_", 0) == 0 ? name.substr(4) : name;
    w = 0;
    h = 0;
    if (base == "blocks1" || base == "blocks2") w = 2, h = 1;
    else if (base == "blocks3") w = 1, h = 2;
    else if (base == "blocks4") w = 3, h = 1;
    else if (base == "blocks5") w = 1, h = 3;
}

void LevelEditor::Start() {
    if (!txtSize) txtSize = Found<Text>("txtSize");
    if (GameObject* c = GameObject::Find("container")) container = c;
    if (GameObject* b = GameObject::Find("editorBoard")) chessBoard = b;
    if (!jsonField) jsonField = Found<InputField>("JsonField");
    if (!solveText) solveText = Found<Text>("txtSolve");
    if (!saveText) saveText = Found<Text>("txtSave");
    if (!saveName) saveName = Found<InputField>("SaveName");
    if (txtSize && txtSize->text.empty()) txtSize->text = "5";
    if (chessBoard)
        if (auto* sr = chessBoard->GetComponent<SpriteRenderer>()) {
            // The frame is measured before the grid is drawn, since cell size and position are
            // derived from it.
            const Vector3 size = sr->bounds().size();
            frameWidth = size.x;
            frameHeight = size.y;
        }
    gridSizeX = gridSizeY = labelSize();
    newOccupied();
    drawGrid();
    recordData(true);
}

// Faint cells over the board, so the author sees where a block will land.
void LevelEditor::drawGrid() {
    if (!chessBoard) return;
    GameObject* grid = GameObject::Find("editorGrid");
    if (!grid) grid = GameObject::New("editorGrid", chessBoard->transform()->parent());
    // The old cells are removed immediately, because the loop runs until the child count is 0 and
    // a delayed removal would not lower it.
    Transform* t = grid->transform();
    while (t->childCount() > 0) DestroyImmediate(t->GetChild(0)->gameObject());
    auto cell = Resources::Load<Sprite>("slidebox/sprite/cell");
    if (!cell) return;
    const int n = labelSize();
    const Vector3 size = cell->bounds().size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // A cell is drawn at 0.92 of its full size and moved in by 0.04, and 0.04 + 0.92 + 0.04 = 1,
    // so for a sprite that starts at its corner the gaps on both sides are equal.
    const Vector3 scale(frameWidth / n / size.x * 0.92f, frameHeight / n / size.y * 0.92f, 1.0f);
    const Vector3 inset(frameWidth / n * 0.04f, frameHeight / n * 0.04f, 0.0f);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            GameObject* c = GameObject::New("cell", t);
            auto* sr = c->AddComponent<SpriteRenderer>();
            sr->sprite = cell;
            sr->color = Color(0.45f, 0.52f, 0.62f, 0.35f);
            sr->sortingOrder = 1;
            c->transform()->SetLocalScale(scale);
            c->transform()->SetPosition(cellCorner(i, j) + inset);
        }
}

// Reads the number at the start of the label, so "7x" gives 7; a missing label, text without a
// leading number or a number too large for int gives kMinSize.
int LevelEditor::labelSize() const {
    if (!txtSize || txtSize->text.empty()) return kMinSize;
    int n = 0;
    const std::string& t = txtSize->text;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), n);
    return r.ec == std::errc() ? n : kMinSize;
}

// Indexed as occupied[column][row], with 0 for a free cell; a negative size gives an empty grid.
void LevelEditor::newOccupied() {
    occupied.assign(static_cast<size_t>(std::max(gridSizeX, 0)),
                    std::vector<int>(static_cast<size_t>(std::max(gridSizeY, 0)), 0));
}

// Finds the cell corner nearest to p. With a frame 10 wide and n 5, a point 4.3 from the board's
// origin gives 4.3 / 10 * 5 = 2.15, so column 2. The result is not limited to the board: a point
// outside gives a negative number or one of n and above, which callers test for.
void LevelEditor::cellOf(Vector3 p, int& col, int& row) const {
    const Vector3 board = chessBoard ? chessBoard->transform()->position() : Vector3::zero();
    const int n = labelSize();
    col = frameWidth > 0 ? BlockDrag::nearest((p.x - board.x) / frameWidth * n) : 0;
    row = frameHeight > 0 ? BlockDrag::nearest((p.y - board.y) / frameHeight * n) : 0;
}

// The reverse of cellOf: with the same frame and n, column 2 starts at 2 * 10 / 5 = 4 from the
// board's origin.
Vector3 LevelEditor::cellCorner(int col, int row) const {
    const Vector3 board = chessBoard ? chessBoard->transform()->position() : Vector3::zero();
    const float n = static_cast<float>(labelSize());
    return Vector3(board.x + col * frameWidth / n, board.y + row * frameHeight / n, 0.0f);
}

void LevelEditor::plus() {
    const int n = labelSize();
    if (n >= kMaxSize || !txtSize) return;
    // The blocks were scaled and placed for the old cell size, so they are cleared before the
    // label changes; the grid is then made again for the new size.
    clearAll();
    txtSize->text = std::to_string(n + 1);
    gridSizeX = gridSizeY = n + 1;
    newOccupied();
    drawGrid();
}

void LevelEditor::Minus() {
    const int n = labelSize();
    // Mirrors plus at the lower end: at kMinSize nothing happens and the blocks stay.
    if (n <= kMinSize || !txtSize) return;
    clearAll();
    txtSize->text = std::to_string(n - 1);
    gridSizeX = gridSizeY = n - 1;
    newOccupied();
    drawGrid();
}

void LevelEditor::clearAll() {
    if (container) {
        Transform* t = container->transform();
        // Counting upwards relies on Destroy leaving the child list unchanged during the loop.
        // Blocks may thus still be listed below, which is why recordData is forced to show an
        // empty level.
        for (int i = 0; i < t->childCount(); ++i) Destroy(t->GetChild(i)->gameObject());
    }
    newPickUp = nullptr;
    gridSizeX = gridSizeY = labelSize();
    newOccupied();
    recordData(true);
}

// The record as one line of JSON with a space between blocks: the same level
// for every reader, and a field that can wrap it between blocks.
std::string LevelEditor::readable(const std::string& record) {
    std::string out;
    out.reserve(record.size() + record.size() / 8);
    for (size_t i = 0; i < record.size(); ++i) {
        out += record[i];
        // Only a comma between two objects gets the space, so "},{" becomes "}, {" while the
        // commas inside a block stay as they are.
        if (record[i] == ',' && i > 0 && record[i - 1] == '}' && i + 1 < record.size() &&
            record[i + 1] == '{')
            out += ' ';
    }
    return out;
}

void LevelEditor::showJson(const std::string& text) {
    // The text is set without the field's change event, so it is not taken for typing by the user.
    if (jsonField) jsonField->SetTextWithoutNotify(text);
}

// Builds the record from the blocks in the container. It is kept only when the corner cells lie on
// the board, a start block is present and isForce is false; otherwise tempLevel stays null, which
// blocks play and save, and the old verdict is cleared.
void LevelEditor::recordData(bool isForce) {
    tempLevel = JSONNode();
    bool valid = true;
    const int n = labelSize();
    Transform* t = container ? container->transform() : nullptr;
    if (!t || t->childCount() == 0) {
        showJson("no data");
        valid = false;
    }
    std::vector<JSONNode> blocks;
    ExitArea exit;
    int start = -1;
    for (int i = 0; t && i < t->childCount(); ++i) {
        GameObject* go = t->GetChild(i)->gameObject();
        BlockNode node;
        cellOf(go->transform()->position(), node.x, node.y);
        if (node.x < 0 || node.x > n - 1 || node.y < 0 || node.y > n - 1) valid = false;
        blockSize(go->name, node.w, node.h);
        if (go->name == "new_blocks1") {
            // The exit is the cell just past the last column, in the start block's row: on a board
            // of 5 with the block in row 2 it is (5, 2).
            exit.x = n;
            exit.y = node.y;
            start = static_cast<int>(blocks.size());
        }
        blocks.push_back(node.SaveToJSON());
    }
    // The start block goes first in the list; at index 0 it is there already, and -1 means there
    // is none.
    if (start > 0) std::swap(blocks[0], blocks[static_cast<size_t>(start)]);
    BlockLevel level;
    for (const JSONNode& b : blocks) level.b.Add(b);
    level.e = exit.SaveToJSON();
    level.w = level.h = n;
    const JSONNode record = level.SaveToJSON();
    if (valid && start >= 0 && !isForce) {
        const std::string text = record.ToString();
        showJson(readable(text));
        tempLevel = record;
        // The check gets the plain text; the spaces added by readable are only for display.
        check(text);
    } else {
        showJson(kNoLevel);
        check("");
    }
}

// The check runs on a worker thread, so a large board never stalls the
// screen; a record edited while one runs waits for it and then goes next.
void LevelEditor::check(const std::string& record) {
    // One check runs at a time. A newer record overwrites the waiting one, so after a series of
    // quick edits only the last is checked; an empty record waits too, so that the running result
    // is not shown for it.
    if (pending_.valid()) {
        queued_record_ = record;
        queued_ = true;
        if (solveText) solveText->text = record.empty() ? "" : "Checking...";
        return;
    }
    queued_ = false;
    if (record.empty()) {
        if (solveText) solveText->text = "";
        return;
    }
    if (solveText) solveText->text = "Checking...";
    SolverLevel level;
    SolverLevel::Parse(record, level);
    // The level is copied into the task, so later edits do not touch what the worker reads.
    pending_ = std::async(std::launch::async, [level] { return checkLevel(level); });
}

SolveResult LevelEditor::checkLevel(const SolverLevel& level) {
    SolveOptions options;
    // Limits the search, which then ends as LimitReached; the path is not asked for because
    // describe shows only the number of moves.
    options.maxStates = kCheckStates;
    options.wantPath = false;
    return Solve(level, options);
}

void LevelEditor::Update() {
    // Waiting for zero seconds only asks whether the result is there, so the frame is never held
    // up.
    if (!pending_.valid() ||
        pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    // get leaves pending_ without a result, which lets check start the next run below instead of
    // queueing it again.
    const SolveResult r = pending_.get();
    // With a record waiting, the finished result belongs to an older level and is dropped.
    if (queued_) {
        check(queued_record_);
        return;
    }
    if (solveText) solveText->text = describe(r);
}

void LevelEditor::OnDestroy() {
    queued_ = false;
    // Waits for the worker, so no check is still running once the editor is gone.
    if (pending_.valid()) pending_.wait();
}

std::string LevelEditor::describe(const SolveResult& r) {
    switch (r.status) {
        case SolveStatus::Solved:
            return "Solvable in " + std::to_string(r.moves) + (r.moves == 1 ? " move" : " moves");
        case SolveStatus::Unsolvable: return "Not solvable";
        case SolveStatus::NoTarget: return "No start block";
        case SolveStatus::Invalid: return "Not a valid board";
        case SolveStatus::TooLarge:
        case SolveStatus::LimitReached: return "Too many positions to check";
    }
    return "";
}

void LevelEditor::play() {
    GameData* gd = GameData::getInstance();
    // This isTesting tells what the next press does: true opens the test, false returns to the
    // editor. It is separate from the flag of the same name in GameData.
    if (isTesting) {
        if (tempLevel.IsNull()) return;
        if (testScene) testScene->SetActive(false);  // shown anew below, so it rebuilds
        gd->isTesting = true;
        // The record must be in GameData before the test scene is shown, because EditorTest builds
        // the board as soon as it is enabled.
        gd->testData = tempLevel;
        if (editorScene) editorScene->SetActive(false);
        if (playText) playText->text = "edit";
        isTesting = false;
        if (testScene) testScene->SetActive(true);
    } else {
        if (testScene) testScene->SetActive(false);
        if (editorScene) editorScene->SetActive(true);
        if (playText) playText->text = "play";
        isTesting = true;
    }
}

// Levels go next to the preferences file, or to the default folder if that file has no path yet.
std::string LevelEditor::userDataFolder() {
    const std::string& prefs = PlayerPrefs::Path();
    if (!prefs.empty()) return fs::path(prefs).parent_path().string();
    return PlayerPrefs::DefaultFolder();
}

// Gives folder/levels/name.txt as a full path, or an empty string when the name is refused.
// Refused are names that are empty, longer than 64 characters, start with a dot or contain ".." or
// characters outside letters, digits, "_", "-" and ".".
std::string LevelEditor::levelFilePath(const std::string& folder, const std::string& name) {
    if (folder.empty() || name.empty() || name.size() > 64 || name.front() == '.') return "";
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
            return "";
    if (name.find("..") != std::string::npos) return "";
    std::error_code ec;
    // Both paths are brought to the same resolved form, so that they can be compared part by part;
    // the weak form is used since the file need not exist yet.
    const fs::path base = fs::weakly_canonical(fs::absolute(folder), ec);
    if (ec) return "";
    const fs::path file = fs::weakly_canonical(base / "levels" / (name + ".txt"), ec);
    if (ec) return "";
    // Nothing in the name may lead out of the folder (a link included).
    const auto [b, f] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    // The comparison reaches the end of base only if the file's path begins with all of its parts.
    if (b != base.end()) return "";
    return file.string();
}

void LevelEditor::save() {
    auto say = [this](const std::string& s) {
        if (saveText) saveText->text = s;
    };
    if (tempLevel.IsNull()) {
        say("Nothing to save: " + std::string(kNoLevel));
        return;
    }
    const std::string name = saveName ? saveName->text() : "";
    const std::string path =
        levelFilePath(dataFolder.empty() ? userDataFolder() : dataFolder, name);
    if (path.empty()) {
        say("Give the level file a plain name (letters, digits, - and _)");
        return;
    }
    std::error_code ec;
    // An error here is not examined; if the folder is missing the file cannot be opened, and the
    // test of out reports that.
    fs::create_directories(fs::path(path).parent_path(), ec);
    // Each save adds a line at the end, so one file collects several levels, one record per line
    // as Datas reads them; binary mode keeps the line end a single line feed.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << tempLevel.ToString() << "\n";
    if (!out) {
        Debug::LogError("LevelEditor: cannot write " + path);
        say("Could not write " + path);
        return;
    }
    say("Saved to " + path);
}

void LevelEditor::back() {
    GameManager::getInstance()->playSfx("click");
    // Cleared before the scene loads, so the puzzle does not start with the test flag still on.
    GameData::getInstance()->isTesting = false;
    SceneManager::LoadScene(GameScenes::Puzzle);
}

// jsonField, container and chessBoard are not registered here; Start finds them by object name, so
// renaming those objects in the scene would cut the link.
void LevelEditor::Reflect(platform::ComponentBuilder<LevelEditor>& r) {
    r.FIELD(txtSize);
    r.FIELD(editorScene);
    r.FIELD(testScene);
    r.FIELD(playText);
    r.FIELD(solveText);
    r.FIELD(saveText);
    r.FIELD(saveName);
    r.FIELD(dataFolder);
    r.METHOD(plus);
    r.METHOD(Minus);
    r.METHOD(clearAll);
    r.METHOD(play);
    r.METHOD(save);
    r.METHOD(load);
    r.METHOD(back);
}

}  // namespace Velkor_slidebox
