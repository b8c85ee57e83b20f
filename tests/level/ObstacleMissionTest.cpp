// The obstacle missions, loaded from the real build table and cleared by the
// autopilot with the smallest and the largest car the garage sells: it
// follows each course's route through the cones, barrels and walls without
// touching any, parks in the bay before the time is up, and the clear
// advances the obstacle counter and opens the modes at their thresholds.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "ProvingCars.h"

#include <algorithm>
#include <string>

#include "app/game/Autopilot.h"
#include "app/game/LevelReport.h"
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

constexpr int kMissions = 24;

struct Outcome {
    std::string line;
    float timeLeft = 0.0f;
    int crashes = 0;
    // The car's highest and its starting height over the course.
    float topY = 0.0f, startY = 0.0f;
    bool hasRamp = false;
};

// Plays obstacle mission `n` with `vehicle` under the autopilot, as the
// furthest mission open, until it ends or its time is up.
Outcome Play(int n, int vehicle) {
    carpark::testing::CleanStart();
    P::SetSelectedVehicle(vehicle);
    P::SetSelectedMode(1);
    P::SetModeUnlocked(1);
    PlayerPrefs::SetInt(StoreKeys::LevelUnlockedParkingTW, n - 1);
    Outcome run;
    if (!SceneManager::LoadSceneNow(n + GameModes::Find(1)->buildOffset)) return {"no scene"};
    auto* gc = GameObject::FindObjectOfType<GameControllerNEW>();
    if (!gc) return {"no level controller"};
    carpark::Autopilot pilot;
    const int frames = static_cast<int>((gc->levelTimer + 5.0f) * 60.0f);
    for (int f = 0; f < frames && pilot.phase() != carpark::Autopilot::Phase::Finished; ++f) {
        pilot.Step();
        Engine::Frame(1.0f / 60.0f);
        if (f == 60) {
            // The environment is in by now, and the car stands at the start.
            run.hasRamp = GameObject::Find("Ramps") != nullptr;
            run.startY = run.topY = gc->vehicleController->transform()->position().y;
        }
        if (f > 60) run.topY = std::max(run.topY, gc->vehicleController->transform()->position().y);
        if (gc->youCrashedPanel && gc->youCrashedPanel->activeSelf()) {
            ++run.crashes;
            break;
        }
    }
    run.timeLeft = gc->presentLevelTimer;
    run.line = carpark::LevelResultLine() + " / " + pilot.problem();
    return run;
}

class ObstacleMissionTest : public ::testing::TestWithParam<int> {};

TEST_P(ObstacleMissionTest, ClearsWithTheSmallestAndTheLargestCar) {
    const int n = GetParam();
    for (int vehicle : carpark::testing::ProvingCars(n)) {
        SCOPED_TRACE("obstacle mission " + std::to_string(n) + ", vehicle " + std::to_string(vehicle));
        const Outcome run = Play(n, vehicle);
        EXPECT_EQ(run.crashes, 0) << "touched an obstacle\n" << carpark::testing::LogText();
        EXPECT_EQ(run.line.rfind("cleared", 0), 0u) << run.line << "\n" << carpark::testing::LogText();
        EXPECT_GT(run.timeLeft, 0.0f) << "within the level's time";
        if (run.hasRamp) {
            EXPECT_GT(run.topY - run.startY, 0.2f) << "the car drives over the ramp, not through it";
        }
        // The clear opens the next mission; the last one has none to open.
        EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::LevelUnlockedParkingTW), n < 24 ? n : n - 1);
        EXPECT_EQ(P::GetModeUnlocked(2), n == 9) << "nine obstacle missions open the fifth-wheel mode";
        EXPECT_EQ(P::GetModeUnlocked(3), n == 17) << "seventeen open the one-touch mode";
    }
}

INSTANTIATE_TEST_SUITE_P(Missions, ObstacleMissionTest, ::testing::Range(1, kMissions + 1),
                         [](const ::testing::TestParamInfo<int>& i) { return "Mission" + std::to_string(i.param); });

}  // namespace
