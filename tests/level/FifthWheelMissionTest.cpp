// The twelve fifth-wheel missions, loaded from the real build table and
// cleared by the autopilot as a player would: it drives to the activation
// zone with the on-screen controls, waits for the swing buttons and holds
// the one that turns the car into line. All runs share one process and a
// fixed step.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <string>

#include "app/game/Autopilot.h"
#include "app/game/LevelReport.h"
#include "level/FinalParking5thWheelLevels.h"
#include "level/GameControllerNEW.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/GameModes.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using namespace platform;
using P = PlayerPrefsManager;

namespace {

constexpr int kMissions = 12;

std::string Log() { return carpark::testing::LogText(); }

// Runs the mission at `buildIndex` with `vehicle` under the autopilot until
// it ends or its time is up; the result line of the level.
std::string Play(int buildIndex, int vehicle, int opened, float* timeLeft) {
    carpark::testing::CleanStart();
    P::SetSelectedVehicle(vehicle);
    P::SetSelectedMode(2);
    PlayerPrefs::SetInt(StoreKeys::LevelUnlocked5thMode, opened);
    if (!SceneManager::LoadSceneNow(buildIndex)) return "no scene";
    auto* gc = GameObject::FindObjectOfType<GameControllerNEW>();
    if (!gc) return "no level controller";
    carpark::Autopilot pilot;
    const int frames = static_cast<int>((gc->levelTimer + 5.0f) * 60.0f);
    for (int f = 0; f < frames && pilot.phase() != carpark::Autopilot::Phase::Finished; ++f) {
        pilot.Step();
        Engine::Frame(1.0f / 60.0f);
    }
    if (timeLeft) *timeLeft = gc->presentLevelTimer;
    return carpark::LevelResultLine() + " / " + pilot.problem();
}

TEST(FifthWheelMissionTest, EveryMissionClearsWithTheSmallAndTheLargeCar) {
    const ModeRow* mode = GameModes::Find(2);
    ASSERT_NE(mode, nullptr);
    for (int n = 1; n <= kMissions; ++n)
        for (int vehicle : {0, 9}) {
            const int index = n + mode->buildOffset;
            SCOPED_TRACE("fifth-wheel mission " + std::to_string(n) + ", vehicle " + std::to_string(vehicle));
            float left = 0.0f;
            // The mission is the furthest one open: its clear opens the next.
            const std::string line = Play(index, vehicle, n - 1, &left);
            EXPECT_EQ(line.rfind("cleared", 0), 0u) << line << "\n" << Log();
            EXPECT_GT(left, 0.0f) << "within the level's time";
            EXPECT_TRUE(FinalParking5thWheelLevels::reached);
            // The last mission has no next one to open.
            EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::LevelUnlocked5thMode), n < kMissions ? n : n - 1);
            // Nine fifth-wheel levels open the one-touch mode.
            EXPECT_EQ(P::GetModeUnlocked(3), n == 9) << "mode 3";
        }
}

}  // namespace
