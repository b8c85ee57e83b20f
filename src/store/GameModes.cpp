/*
 * Holds the constant table of game modes and its lookups by mode number and by build index. The
 * rows refer to the unlock lists above them, which live as long as the program, so callers may
 * keep the returned pointers and spans.
 */
#include "store/GameModes.h"

#include <array>

#include "store/StoreKeys.h"

namespace {

// Each pair is {counter, mode to unlock}: a career counter of 9 unlocks mode 1, and the obstacle
// counter unlocks mode 2 at 9 and mode 3 at 17.
constexpr ModeUnlock kCareerUnlocks[] = {{9, 1}};
constexpr ModeUnlock kObstacleUnlocks[] = {{9, 2}, {17, 3}};
constexpr ModeUnlock kFifthWheelUnlocks[] = {{9, 3}};

// MainMenuNEW::MenuState numbers of the level lists (the menu checks them).
constexpr int kLevelSelectionNEW = 4;
constexpr int kLevelSelectionTW = 5;
constexpr int kFifthWheelLevelSelection = 6;
constexpr int kOTMLevelSelection = 7;

// Find uses the mode number as the index, so each row must stand at the position its mode field
// names. The build offset is one less than the first build index, which makes missions start at 1:
// build index 60 is obstacle mission 60 - 53 = 7.
constexpr std::array<ModeRow, GameModes::kCount> kModes{{
    {.mode = 0,
     .name = "career",
     .buildOffset = 1,
     .firstBuildIndex = 2,
     .lastBuildIndex = 53,
     .counterKey = StoreKeys::LevelUnlockedParking,
     .levelNumber = ModeLevelNumber::parkingLevelNo,
     .unlocks = kCareerUnlocks,
     .levelListFlag = StoreKeys::GotoLevels,
     .levelScreen = kLevelSelectionNEW},
    {.mode = 1,
     .name = "obstacle",
     .buildOffset = 53,
     .firstBuildIndex = 54,
     .lastBuildIndex = 104,
     .counterKey = StoreKeys::LevelUnlockedParkingTW,
     .levelNumber = ModeLevelNumber::TW_LevelNo,
     .unlocks = kObstacleUnlocks,
     .levelListFlag = StoreKeys::NewModeeUnlocked,
     .levelScreen = kLevelSelectionTW},
    {.mode = 2,
     .name = "fifth-wheel",
     .buildOffset = 104,
     .firstBuildIndex = 105,
     .lastBuildIndex = 120,
     .counterKey = StoreKeys::LevelUnlocked5thMode,
     .levelNumber = ModeLevelNumber::FifthWheel_LevelNo,
     .unlocks = kFifthWheelUnlocks,
     .levelListFlag = StoreKeys::FifthModeUnlocked,
     .levelScreen = kFifthWheelLevelSelection},
    {.mode = 3,
     .name = "one-touch",
     .scene = GameScenes::OneTouch,
     .counterKey = StoreKeys::LevelUnlockedOTM,
     .levelNumber = ModeLevelNumber::None,
     .unlocks = {},
     .levelListFlag = StoreKeys::OneTouchModeUnlocked,
     .levelScreen = kOTMLevelSelection},
    {.mode = 4,
     .name = "puzzle",
     .scene = GameScenes::Puzzle,
     .counterKey = {},
     .levelNumber = ModeLevelNumber::None,
     .unlocks = {},
     .levelListFlag = {},
     .levelScreen = -1},
}};

}  // namespace

std::span<const ModeRow> GameModes::All() { return kModes; }

const ModeRow* GameModes::Find(int mode) {
    return mode >= 0 && mode < kCount ? &kModes[static_cast<size_t>(mode)] : nullptr;
}

// The ranges do not overlap, so at most one row matches. Modes with a scene of their own keep
// firstBuildIndex at -1 and are never returned.
const ModeRow* GameModes::OfBuildIndex(int buildIndex) {
    for (const ModeRow& row : kModes)
        if (row.HoldsBuildIndex(buildIndex)) return &row;
    return nullptr;
}
