// The table of modes: the numbers the stored progress and the scenes depend on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/MainMenuNEW.h"
#include "store/GameModes.h"

namespace {

using S = MainMenuNEW::MenuState;

// Looks each mode up by number and compares it with a literal row, so a changed number in the
// table fails here under its "mode N" trace.
TEST(GameModesTest, RowsHoldTheGamesNumbers) {
    struct Row {
        int mode;
        int offset, first, last, scene;
        std::string counter, flag;
        std::vector<std::pair<int, int>> unlocks;
        int screen;
    };
    const std::vector<Row> want{
        {0, 1, 2, 53, -1, "LevelUnlockedParking", "GotoLevels", {{9, 1}}, static_cast<int>(S::LevelSelectionNEW)},
        {1, 53, 54, 104, -1, "LevelUnlockedParkingTW", "NewModeeUnlocked", {{9, 2}, {17, 3}},
         static_cast<int>(S::LevelSelectionTW)},
        {2, 104, 105, 120, -1, "LevelUnlocked5thMode", "FifthModeUnlocked", {{9, 3}},
         static_cast<int>(S::FifthWheelLevelSelection)},
        {3, 0, -1, -1, 123, "LevelUnlockedOTM", "OneTouchModeUnlocked", {}, static_cast<int>(S::OTMLevelSelection)},
        {4, 0, -1, -1, 121, "", "", {}, -1},
    };
    // The count is checked first, because a row added to the table would otherwise go unseen by
    // the loop.
    ASSERT_EQ(GameModes::All().size(), want.size());
    for (const Row& w : want) {
        SCOPED_TRACE("mode " + std::to_string(w.mode));
        const ModeRow* r = GameModes::Find(w.mode);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->mode, w.mode);
        EXPECT_EQ(r->HasMissions(), w.first >= 0);
        // Modes 3 and 4 have no missions, so their offset of 0 and range of -1 in the rows above
        // are fillers that are not compared.
        if (r->HasMissions()) {
            EXPECT_EQ(r->buildOffset, w.offset);
            EXPECT_EQ(r->firstBuildIndex, w.first);
            EXPECT_EQ(r->lastBuildIndex, w.last);
        }
        EXPECT_EQ(r->scene, w.scene);
        EXPECT_EQ(r->counterKey, w.counter);
        EXPECT_EQ(r->levelListFlag, w.flag);
        // Copied into pairs so that the whole list is compared at once, order and length included.
        std::vector<std::pair<int, int>> unlocks;
        for (const ModeUnlock& u : r->unlocks) unlocks.emplace_back(u.counter, u.unlocks);
        EXPECT_EQ(unlocks, w.unlocks);
        EXPECT_EQ(r->levelScreen, w.screen);
    }
    EXPECT_EQ(GameModes::Find(5), nullptr) << "the spare mode buttons store 5, which is no mode";
    EXPECT_EQ(GameModes::Find(-1), nullptr);
}

// A mission number is the build index less the mode's offset: 60 in mode 1 gives 60 - 53 = 7, and
// 31 in mode 0 gives 31 - 1 = 30.
TEST(GameModesTest, BuildIndicesBelongToTheirModesMissions) {
    struct Case {
        int buildIndex, mode, mission;
    };
    for (Case c : {Case{2, 0, 1}, Case{31, 0, 30}, Case{54, 1, 1}, Case{60, 1, 7}, Case{105, 2, 1}}) {
        const ModeRow* r = GameModes::OfBuildIndex(c.buildIndex);
        ASSERT_NE(r, nullptr) << c.buildIndex;
        EXPECT_EQ(r->mode, c.mode) << c.buildIndex;
        EXPECT_EQ(r->MissionNumber(c.buildIndex), c.mission) << c.buildIndex;
    }
    // These scenes lie outside the mission ranges, which run without a gap from 2 to 120; Menu at
    // 1 and Puzzle at 121 are the neighbours on either side.
    for (int index : {GameScenes::Boot, GameScenes::Menu, GameScenes::Puzzle, GameScenes::OneTouch,
                      GameScenes::LowEndMenu})
        EXPECT_EQ(GameModes::OfBuildIndex(index), nullptr) << index;
    EXPECT_EQ(GameScenes::Menu, 1);
    EXPECT_EQ(GameScenes::LowEndMenu, 124);
    EXPECT_EQ(GameScenes::Puzzle, 121);
    EXPECT_EQ(GameScenes::OneTouch, 123);
}

}  // namespace
