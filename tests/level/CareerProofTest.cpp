// Every career mission, loaded from the real build table and cleared by the
// autopilot with the smallest and the largest car the garage sells, within
// its timer and without a crash: the proof that each one can be won. The
// clear opens the next mission; the ninth opens the obstacle mode; the last
// one is the career's end and opens none. Drives that the mechanics' own
// tests make already, with the same car, are not made again here.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "ProvingCars.h"

#include <string>
#include <vector>

#include "app/game/Autopilot.h"
#include "app/game/LevelReport.h"
#include "level/GameControllerNEW.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using namespace platform;
using P = PlayerPrefsManager;

namespace {

constexpr int kLast = 30;

struct Outcome {
    std::string line;
    float timeLeft = 0.0f;
    bool crashed = false;
    bool lastLevel = false;
    // Where the car was when the run ended, to tell where it went wrong.
    std::string where;
};

// Plays career mission `n` with `vehicle` under the autopilot, as the
// furthest mission open, until it ends or its time is up.
Outcome Play(int n, int vehicle) {
    carpark::testing::CleanStart();
    P::SetSelectedVehicle(vehicle);
    P::SetSelectedMode(0);
    PlayerPrefs::SetInt(StoreKeys::LevelUnlockedParking, n - 1);
    if (!SceneManager::LoadSceneNow(n + 1)) return {"no scene", 0.0f, false, false, ""};
    auto* gc = GameObject::FindObjectOfType<GameControllerNEW>();
    if (!gc) return {"no level controller", 0.0f, false, false, ""};
    Outcome run;
    run.lastLevel = gc->lastLevel;
    carpark::Autopilot pilot;
    const int frames = static_cast<int>((gc->levelTimer + 5.0f) * 60.0f);
    for (int f = 0; f < frames && pilot.phase() != carpark::Autopilot::Phase::Finished; ++f) {
        pilot.Step();
        Engine::Frame(1.0f / 60.0f);
        if (gc->youCrashedPanel && gc->youCrashedPanel->activeSelf()) {
            run.crashed = true;
            break;
        }
    }
    run.timeLeft = gc->presentLevelTimer;
    if (gc->vehicleController) {
        const Vector3 p = gc->vehicleController->transform()->position();
        run.where = "car at (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ") with " +
                    std::to_string(run.timeLeft) + " s left";
    }
    run.line = carpark::LevelResultLine() + " / " + pilot.problem();
    return run;
}

// The drives of the career made by other tests, with the car they use: a
// mission listed with a car is not driven with that car here.
struct DrivenElsewhere {
    int first, last, vehicle;
};
constexpr DrivenElsewhere kDrivenElsewhere[] = {
    {1, 3, carpark::testing::kSmallestCar},  // CareerMissionTest, every mission with three cars
    {1, 3, carpark::testing::kLargestCar},
    {4, 7, carpark::testing::kSmallestCar},  // TrafficMissionTest, both cars
    {4, 7, carpark::testing::kLargestCar},
    {8, 8, carpark::testing::kSmallestCar},  // DrivingLayerTest, the speed zone
    {9, 14, carpark::testing::kSmallestCar},  // TaxiRaceMissionTest
    {15, 20, carpark::testing::kSmallestCar},  // DressedMissionTest
};

std::vector<int> CarsToDrive(int n) {
    std::vector<int> cars;
    for (int vehicle : carpark::testing::ProvingCars(n)) {
        bool elsewhere = false;
        for (const DrivenElsewhere& d : kDrivenElsewhere)
            elsewhere = elsewhere || (d.first <= n && n <= d.last && d.vehicle == vehicle);
        if (!elsewhere) cars.push_back(vehicle);
    }
    return cars;
}

std::vector<int> MissionsToDrive() {
    std::vector<int> missions;
    for (int n = 1; n <= kLast; ++n)
        if (!CarsToDrive(n).empty()) missions.push_back(n);
    return missions;
}

class CareerProofTest : public ::testing::TestWithParam<int> {};

TEST_P(CareerProofTest, ClearsWithTheSmallestAndTheLargestCar) {
    const int n = GetParam();
    for (int vehicle : CarsToDrive(n)) {
        SCOPED_TRACE("career mission " + std::to_string(n) + ", vehicle " + std::to_string(vehicle));
        const Outcome run = Play(n, vehicle);
        EXPECT_FALSE(run.crashed) << "crashed, " << run.where << "\n" << carpark::testing::LogText();
        EXPECT_EQ(run.line.rfind("cleared level " + std::to_string(n), 0), 0u)
            << run.line << ", " << run.where << "\n" << carpark::testing::LogText();
        EXPECT_GT(run.timeLeft, 0.0f) << "within the level's time";
        EXPECT_EQ(run.lastLevel, n == kLast) << "only the career's end is its last level";
        // The clear opens the next mission; the last one has none to open.
        EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::LevelUnlockedParking), n < kLast ? n : n - 1);
        EXPECT_EQ(P::GetLevelUnlocked(n), n < kLast);
        EXPECT_EQ(P::GetModeUnlocked(1), n == 9) << "nine career missions open the obstacle mode";
    }
}

INSTANTIATE_TEST_SUITE_P(Missions, CareerProofTest, ::testing::ValuesIn(MissionsToDrive()),
                         [](const ::testing::TestParamInfo<int>& i) { return "Mission" + std::to_string(i.param); });

}  // namespace
