// Obstacle missions played headless by the autopilot, from the scene load to
// the result line: the longest course (21, out and back into a walled bay)
// and the hardest (24) with the smallest and the largest car, and all
// twenty-four in order from a fresh store, each clear opening the next.
// Loading the course with the most obstacles beside career mission 1 (see
// level.cpp's BM_LoadMission1WithEnvironment for that baseline).
// Targets: at least 500x real time, under 64 MB, a load under 20 ms.
#include <benchmark/benchmark.h>

#include "AutopilotRun.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using namespace platform;
using P = PlayerPrefsManager;

namespace {

constexpr int kBuildOffset = 53;
constexpr int kMissions = 24;

void ObstacleMode() {
    P::SetModeUnlocked(1);
    P::SetSelectedMode(1);
}

// Args: mission number, vehicle index.
void BM_ObstacleMissionByAutopilot(benchmark::State& state) {
    const int mission = static_cast<int>(state.range(0));
    const int vehicle = static_cast<int>(state.range(1));
    carpark::bench::BenchmarkAutopilot(state, mission + kBuildOffset, [&] {
        P::SetSelectedVehicle(vehicle);
        ObstacleMode();
        PlayerPrefs::SetInt(StoreKeys::LevelUnlockedParkingTW, mission - 1);
    });
}
BENCHMARK(BM_ObstacleMissionByAutopilot)
    ->Args({21, 0})->Args({21, 9})->Args({24, 0})->Args({24, 9})
    ->Unit(benchmark::kMillisecond);

void BM_AllObstacleMissionsInOrder(benchmark::State& state) {
    double game = 0.0;
    int cleared = 0;
    for (auto _ : state) {
        state.PauseTiming();
        carpark::bench::FreshGame();
        ObstacleMode();
        state.ResumeTiming();
        for (int n = 1; n <= kMissions; ++n) {
            // The ninth clear opens and selects the next mode; the player
            // picks the obstacle mode again for the one after.
            P::SetSelectedMode(1);
            const carpark::bench::AutopilotRun run = carpark::bench::PlayByAutopilot(n + kBuildOffset);
            game += run.gameSeconds;
            cleared += run.cleared;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_s_per_run"] = game / runs;
    state.counters["realtime_x"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
    state.counters["cleared_of_24"] = cleared / runs;
    state.counters["opened_after"] = PlayerPrefs::GetInt(StoreKeys::LevelUnlockedParkingTW);
    state.counters["peak_MB"] = carpark::bench::PeakMegabytes();
    Engine::Reset();
}
BENCHMARK(BM_AllObstacleMissionsInOrder)->Unit(benchmark::kMillisecond);

// Mission 13 has the most obstacles (eighteen cones in a narrow lane).
void BM_LoadObstacleMissionWithEnvironment(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0)) + kBuildOffset;
    for (auto _ : state) {
        state.PauseTiming();
        carpark::bench::FreshGame();
        ObstacleMode();
        state.ResumeTiming();
        SceneManager::LoadSceneNow(index);
        Engine::Frame(carpark::bench::kDt);  // the additive environment load and Start
    }
    Engine::Reset();
}
BENCHMARK(BM_LoadObstacleMissionWithEnvironment)->Arg(13)->Arg(24)->Unit(benchmark::kMillisecond);

}  // namespace
