// The puzzle's state object: the current difficulty and level, the stored
// progress mirrored in memory, the input lock and win flags, and the layout
// values of the board being played. One instance per application run.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/json/JSONNode.h"

namespace Velkor_slidebox {

class MainScript;

class GameData {
public:
    static GameData* getInstance();
    static inline GameData* instance = nullptr;

    static inline int difficulty = 0;
    static inline std::array<int, 5> totalLevel = {50, 50, 50, 50, 50};

    int cLevel = 0;
    std::vector<std::vector<int>> levelStates;
    std::vector<int> levelPass;
    int bestScore = 0;
    int isSoundOn = 0;
    int isSfxOn = 0;
    int tipRemain = 0;
    platform::Ref<MainScript> main;
    bool isLock = false;
    bool isWin = false;
    bool isOver = false;
    bool isTesting = false;
    platform::JSONNode testData;
    platform::JSONNode levelData;
    int gridSizeX = 10;
    int gridSizeY = 10;
    int blockSizex = 6;
    int blockSizey = 6;
    float tileWidth = 0.0f;
    platform::Vector3 startPos;
    platform::Vector3 exitPos;
    platform::Vector3 cameraOffset;

    // Clears the win and lock flags and parses line cLevel of the current
    // difficulty's level file into levelData.
    void resetData();

    // The stored progress into levelStates, levelPass, bestScore, the mute
    // switches and tipRemain (the puzzle start-up, once per run).
    void loadProgress();

    // Level n of difficulty d is open when n <= levelPass[d]; level 0 always is.
    bool isUnlocked(int d, int n) const;
    // A won level: unlocks the next one when n is the highest open level, marks
    // it solved, stores both and recounts bestScore.
    void recordWin(int d, int n);
    // Solved levels over all difficulties, each below its totalLevel.
    int countSolved() const;

    static std::string levelKey(int d, int n) {
        return "slidebox_" + std::to_string(d) + "_" + std::to_string(n);
    }
    static std::string passKey(int d) { return "levelPassed" + std::to_string(d); }

    // Engine reset: a fresh run.
    static void ResetStatics();
};

}  // namespace Velkor_slidebox
