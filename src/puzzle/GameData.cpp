/*
 * Keeps the puzzle's single state object and carries progress between memory and PlayerPrefs.
 * loadProgress fills the in-memory copies, isUnlocked answers from them, and recordWin changes
 * both sides together so they stay in step. resetData prepares a board by reading the current
 * level's line through Datas.
 */
#include "puzzle/GameData.h"

#include "platform/prefs/PlayerPrefs.h"
#include "puzzle/Datas.h"

namespace Velkor_slidebox {

using platform::PlayerPrefs;

namespace {
// Owns the object, while the public instance pointer only refers to it; ResetStatics has to clear
// both, or instance would dangle.
std::unique_ptr<GameData>& Storage() {
    static std::unique_ptr<GameData> s;
    return s;
}
}  // namespace

GameData* GameData::getInstance() {
    if (!instance) {
        Storage() = std::make_unique<GameData>();
        instance = Storage().get();
    }
    return instance;
}

void GameData::ResetStatics() {
    Storage().reset();
    instance = nullptr;
    difficulty = 0;
    totalLevel = {50, 50, 50, 50, 50};
}

void GameData::resetData() {
    isWin = false;
    isOver = false;
    isLock = false;
    const std::vector<std::string> lines = Datas().getData("slidebox");
    // A line that cannot be used gives a null record, and the grid sizes are then read from that,
    // not left over from the previous level.
    levelData = Datas::parseLevel(lines, cLevel, "slidebox/" + std::to_string(difficulty));
    gridSizeX = levelData["w"].AsInt();
    gridSizeY = levelData["h"].AsInt();
}

void GameData::loadProgress() {
    levelStates.clear();
    int solved = 0;
    for (int d = 0; d < static_cast<int>(totalLevel.size()); ++d) {
        std::vector<int>& states = levelStates.emplace_back();
        for (int n = 0; n < totalLevel[static_cast<size_t>(d)]; ++n) {
            const int v = PlayerPrefs::GetInt(levelKey(d, n), 0);
            states.push_back(v);
            if (v == 1) ++solved;
        }
    }
    levelPass.clear();
    for (int d = 0; d < static_cast<int>(totalLevel.size()); ++d)
        levelPass.push_back(PlayerPrefs::GetInt(passKey(d), 0));
    // bestScore is not stored itself; it is the number of levels whose stored state is 1.
    bestScore = solved;
    isSoundOn = PlayerPrefs::GetInt("sound", 0);
    isSfxOn = PlayerPrefs::GetInt("sfx", 0);
    tipRemain = PlayerPrefs::GetInt("tipRemain", 3);
}

// A difficulty with no entry counts as 0 passed, which leaves its level 0 open.
bool GameData::isUnlocked(int d, int n) const {
    const int pass = (d >= 0 && static_cast<size_t>(d) < levelPass.size())
                         ? levelPass[static_cast<size_t>(d)]
                         : 0;
    return n <= pass;
}

void GameData::recordWin(int d, int n) {
    if (d < 0 || n < 0) return;
    if (static_cast<size_t>(d) >= levelPass.size()) levelPass.resize(static_cast<size_t>(d) + 1, 0);
    // levelPass holds the highest open level. With 5 stored, winning level 5 opens 6, while
    // winning level 2 again leaves it at 5.
    if (n >= levelPass[static_cast<size_t>(d)]) {
        levelPass[static_cast<size_t>(d)] = n + 1;
        PlayerPrefs::SetInt(passKey(d), n + 1);
    }
    if (static_cast<size_t>(d) >= levelStates.size())
        levelStates.resize(static_cast<size_t>(d) + 1);
    std::vector<int>& states = levelStates[static_cast<size_t>(d)];
    // The lists grow on demand, new places being 0, so a win can be recorded before loadProgress
    // has run or beyond what it loaded.
    if (static_cast<size_t>(n) >= states.size()) states.resize(static_cast<size_t>(n) + 1, 0);
    states[static_cast<size_t>(n)] = 1;
    PlayerPrefs::SetInt(levelKey(d, n), 1);
    bestScore = countSolved();
}

int GameData::countSolved() const {
    int solved = 0;
    // Stops at the shorter of the two lists, because recordWin may have grown levelStates past
    // totalLevel.
    for (size_t d = 0; d < levelStates.size() && d < totalLevel.size(); ++d)
        for (size_t n = 0; n < levelStates[d].size() && n < static_cast<size_t>(totalLevel[d]); ++n)
            if (levelStates[d][n] == 1) ++solved;
    return solved;
}

}  // namespace Velkor_slidebox
