// The level editor's controller (on "Canvas" of the editor scene): the board
// size, the blocks placed on the drawn board, the level record they make (shown
// in the text field, with whether the level can be solved and in how many
// moves), the switch to the test screen, and saving the record to a level file
// in the user's data folder.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/json/JSONNode.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "puzzle/solver/SlideSolver.h"

namespace Velkor_slidebox {

class LevelEditor : public platform::Behaviour {
public:
    CARPARK_REFLECT(LevelEditor);
    static constexpr int kMinSize = 5;
    static constexpr int kMaxSize = 20;

    platform::Ref<platform::Text> txtSize;
    platform::Ref<platform::GameObject> container;
    int gridSizeX = kMinSize;
    int gridSizeY = kMinSize;
    float frameWidth = 0.0f;
    float frameHeight = 0.0f;
    platform::Ref<platform::GameObject> chessBoard;
    platform::Ref<platform::InputField> jsonField;
    platform::Ref<platform::GameObject> editorScene;
    platform::Ref<platform::GameObject> testScene;
    platform::Ref<platform::Text> playText;
    // The solvability line beside the record, and the status line of save().
    platform::Ref<platform::Text> solveText;
    platform::Ref<platform::Text> saveText;
    // The name the author gives the level file.
    platform::Ref<platform::InputField> saveName;
    // Where save() writes; empty: the user's data folder.
    std::string dataFolder;
    bool isTesting = true;
    std::vector<std::vector<int>> occupied;
    platform::Ref<platform::GameObject> newPickUp;
    platform::JSONNode tempLevel;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void plus();
    void Minus();
    void clearAll();
    void play();
    void recordData(bool isForce);
    void save();
    void load() {}
    // Back to the puzzle's scene.
    void back();

    // The board size the label shows (5 when it is empty or not a number).
    int labelSize() const;
    // The editor cell of a block placed at world position p.
    void cellOf(platform::Vector3 p, int& col, int& row) const;
    platform::Vector3 cellCorner(int col, int row) const;
    void newOccupied();
    // Whether the last solvability check has finished (for tests and tools).
    bool checking() const { return pending_.valid() || queued_; }

    // Size in cells of a palette or placed block by its name; 0 x 0 for others.
    static void blockSize(const std::string& name, int& w, int& h);
    // The data folder file save() writes for `name`, or "" when the name is
    // not a plain file name (a path, "..", an empty or too long name).
    static std::string levelFilePath(const std::string& folder, const std::string& name);
    // The user's data folder.
    static std::string userDataFolder();
    // The check the editor runs off the main thread: solvable or not, and in
    // how many moves.
    static SolveResult checkLevel(const SolverLevel& level);
    // The record as the text field shows it.
    static std::string readable(const std::string& record);
    // The solvability line for a finished check.
    static std::string describe(const SolveResult& r);

private:
    void drawGrid();
    void check(const std::string& record);
    void showJson(const std::string& text);
    std::future<SolveResult> pending_;
    std::string queued_record_;
    bool queued_ = false;
};

}  // namespace Velkor_slidebox
