// The career played through in order by the autopilot from a fresh store:
// the menu's first start, then every career mission the build has, each one
// the mission the previous clear opened, with the game's own counters and
// mode unlocks checked after every clear. The run prints the clear line of
// each mission and the final coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "app/game/CareerRun.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "store/GameModes.h"
#include "store/PlayerPrefsManager.h"

using namespace platform;
using P = PlayerPrefsManager;
using carpark::CareerRun;

namespace {

const ModeRow& Career() {
    return *GameModes::Find(0);
}

// The career missions the build table has, by number.
std::vector<int> BuiltMissions() {
    std::vector<int> out;
    for (const BuildEntry& e : SceneManager::BuildTable())
        if (Career().HoldsBuildIndex(e.buildIndex))
            out.push_back(Career().MissionNumber(e.buildIndex));
    std::sort(out.begin(), out.end());
    return out;
}

// The shipped build without the career missions after `last`.
void BuildCareerUpTo(int last) {
    std::vector<BuildEntry> table;
    for (const BuildEntry& e : SceneManager::BuildTable())
        if (!Career().HoldsBuildIndex(e.buildIndex) || Career().MissionNumber(e.buildIndex) <= last)
            table.push_back(e);
    SceneManager::SetBuildTable(table);
}

struct Played {
    std::vector<std::string> lines;
    std::string failure;
    std::vector<CareerRun::Mission> missions;
};

Played PlayCareer() {
    carpark::CareerRun run;
    Played out;
    run.onLine = [&out](const std::string& line) {
        std::printf("%s\n", line.c_str());
        out.lines.push_back(line);
    };
    // Far more than the timers of a whole career allow.
    for (int f = 0; f < 3 * 60 * 60 * 60 && !run.finished(); ++f) {
        run.Step();
        Engine::Frame(1.0f / 60.0f);
    }
    out.failure = run.finished() ? run.failure() : "the run did not finish";
    out.missions = run.missions();
    return out;
}

std::string Lines(const Played& p) {
    std::string s;
    for (const std::string& l : p.lines) s += l + "\n";
    return s;
}

class CareerRunTest : public ::testing::Test {
protected:
    void SetUp() override { carpark::testing::CleanStart(); }
    void TearDown() override { carpark::testing::CleanStart(); }
};

TEST_F(CareerRunTest, TheWholeCareerInOrderFromAFreshStore) {
    int highestThreshold = 0;
    for (const ModeUnlock& u : Career().unlocks)
        highestThreshold = std::max(highestThreshold, u.counter);
    const std::vector<int> built = BuiltMissions();
    ASSERT_GT(built.size(), static_cast<size_t>(highestThreshold))
        << "the build reaches every mode the career opens";

    const Played run = PlayCareer();
    ASSERT_EQ(run.failure, "") << Lines(run);

    ASSERT_EQ(run.missions.size(), built.size()) << Lines(run);
    int rewards = 0;
    for (size_t i = 0; i < run.missions.size(); ++i) {
        const CareerRun::Mission& m = run.missions[i];
        SCOPED_TRACE(m.line);
        EXPECT_EQ(m.number, built[i]) << "the missions in the order their clears open them";
        EXPECT_EQ(m.line.rfind("cleared level " + std::to_string(m.number) + " in ", 0), 0u);
        rewards += m.reward;
    }
    EXPECT_EQ(run.missions.front().number, 1);
    EXPECT_EQ(P::GetCoinsAmount(), 5000 + rewards)
        << "the first start's coins and every mission's reward";
    EXPECT_EQ(run.lines.back(), "career: missions 1-" + std::to_string(built.back()) +
                                    " cleared in order, " + std::to_string(5000 + rewards) +
                                    " coins (5000 at the start)");

    // Each mode the career opens, right after the clear that reaches its threshold.
    for (const ModeUnlock& u : Career().unlocks) {
        const std::string said = std::string(GameModes::Find(u.unlocks)->name) +
                                 " mode unlocked: " + std::to_string(u.counter) +
                                 " career levels open";
        const auto at = std::find(run.lines.begin(), run.lines.end(), said);
        ASSERT_NE(at, run.lines.end()) << said << "\n" << Lines(run);
        ASSERT_NE(at, run.lines.begin());
        EXPECT_EQ(at[-1].rfind("cleared level " + std::to_string(u.counter) + " in ", 0), 0u)
            << at[-1];
        EXPECT_TRUE(P::GetModeUnlocked(u.unlocks));
    }
}

// A mission whose clear does not open the next one stops the run, named.
// Here build index 4 holds mission 2's scene: its clear is a replay that
// raises no counter.
TEST_F(CareerRunTest, AClearThatOpensNothingStopsTheRunNamingTheMission) {
    BuildCareerUpTo(4);
    std::vector<BuildEntry> table = SceneManager::BuildTable();
    for (BuildEntry& e : table)
        if (e.buildIndex == Career().buildOffset + 3)
            e.file = SceneManager::FindBuildEntry(e.buildIndex - 1)->file;
    SceneManager::SetBuildTable(table);

    const Played run = PlayCareer();
    EXPECT_EQ(run.failure,
              "career mission 3 cleared, but the career counter reads 2 instead of 3: it opens "
              "mission 3 next")
        << Lines(run);
    EXPECT_EQ(run.missions.size(), 3u);
}

}  // namespace
