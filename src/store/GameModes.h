// The game's modes and how progress moves through them, one row per mode:
// its scenes, its unlocked-level counter, which level number of a driving
// level counts for it, what its counter unlocks, and the flag that opens its
// level list when the menu next starts. The level controller and the menu
// read these rows instead of branching per mode; a new mode is a row here
// and a folder of its own.
//
// Also the build indices the game loads by number, spelt once.
#pragma once

#include <span>
#include <string_view>

namespace GameScenes {
constexpr int Boot = 0;
constexpr int Menu = 1;
constexpr int LowEndMenu = 124;
constexpr int Puzzle = 121;
constexpr int OneTouch = 123;
}  // namespace GameScenes

// Which of a driving level's numbers (GameControllerNEW) is its place in
// the mode, and under which switch.
enum class ModeLevelNumber {
    None,                // the mode's levels live in a scene of their own
    parkingLevelNo,      // always
    TW_LevelNo,          // when TW_Levels
    FifthWheel_LevelNo,  // when FifthWheel_Levels
};

// When the mode's counter reaches `counter`, mode `unlocks` is unlocked and
// becomes the selected mode.
struct ModeUnlock {
    int counter = 0;
    int unlocks = 0;
};

struct ModeRow {
    int mode = 0;  // "Selected_Mode_", "Mode_" + n
    std::string_view name;
    // Driving missions: mission n is build index n + buildOffset, within
    // [firstBuildIndex, lastBuildIndex]. Modes with one scene of their own
    // have `scene` instead.
    int buildOffset = 0;
    int firstBuildIndex = -1;
    int lastBuildIndex = -1;
    int scene = -1;
    // Number of open levels; empty for modes without one.
    std::string_view counterKey;
    ModeLevelNumber levelNumber = ModeLevelNumber::None;
    std::span<const ModeUnlock> unlocks;
    // The garage's icon of this mode opens at menu start once the previous
    // mode has more than `iconAfterPrevious` open levels or the one before
    // that more than `iconAfterTwoBack`.
    int iconAfterPrevious = 7;
    int iconAfterTwoBack = 15;
    // One-shot flag that opens this mode's level list at the next menu start.
    std::string_view levelListFlag;
    // The menu screen of its level list (MainMenuNEW::MenuState), -1 for none.
    int levelScreen = -1;

    bool HasMissions() const { return firstBuildIndex >= 0; }
    bool HoldsBuildIndex(int index) const { return HasMissions() && index >= firstBuildIndex && index <= lastBuildIndex; }
    int MissionNumber(int buildIndex) const { return buildIndex - buildOffset; }
};

struct GameModes {
    static constexpr int kCount = 5;
    static std::span<const ModeRow> All();
    // The row of `mode`, or null for a number that is no mode (5, the spare buttons).
    static const ModeRow* Find(int mode);
    // The driving mode whose missions include `buildIndex`, or null.
    static const ModeRow* OfBuildIndex(int buildIndex);
};
