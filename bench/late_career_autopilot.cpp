// Career missions played headless by the autopilot, from the scene load to
// the result line: each of the thirty with the smallest and the largest car,
// the late ten (21-30) in order from a store where mission 21 is the
// furthest open, and the whole career of thirty in order from a fresh store,
// each clear opening the next. Beside them, the load of each late mission
// with its environment; the baselines are mission 1 and the traffic
// missions 4 and 7, whose nav-mesh traffic missions 23 and 29 have too.
// Targets: the thirty missions in under 5 s of wall time, a load under 20 ms.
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

constexpr int kFirstLate = 21, kLast = 30;

// Career mission n is build index n + 1.
int BuildIndex(int mission) { return mission + 1; }

// Args: mission number, vehicle index.
void BM_CareerMissionByAutopilot(benchmark::State& state) {
    const int mission = static_cast<int>(state.range(0));
    const int vehicle = static_cast<int>(state.range(1));
    carpark::bench::BenchmarkAutopilot(state, BuildIndex(mission), [&] {
        P::SetSelectedVehicle(vehicle);
        P::SetSelectedMode(0);
        PlayerPrefs::SetInt(StoreKeys::LevelUnlockedParking, mission - 1);
    });
}
BENCHMARK(BM_CareerMissionByAutopilot)
    ->ArgsProduct({benchmark::CreateDenseRange(1, kLast, 1), {0, 9}})
    ->Unit(benchmark::kMillisecond);

// Missions `first` to 30 in order; the counter starts at first - 1.
void PlayInOrder(benchmark::State& state, int first) {
    double game = 0.0;
    int cleared = 0;
    for (auto _ : state) {
        state.PauseTiming();
        carpark::bench::FreshGame();
        PlayerPrefs::SetInt(StoreKeys::LevelUnlockedParking, first - 1);
        state.ResumeTiming();
        for (int n = first; n <= kLast; ++n) {
            // The ninth clear opens and selects the obstacle mode; the
            // player picks the career again for the one after.
            P::SetSelectedMode(0);
            const carpark::bench::AutopilotRun run = carpark::bench::PlayByAutopilot(BuildIndex(n));
            game += run.gameSeconds;
            cleared += run.cleared;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_s_per_run"] = game / runs;
    state.counters["realtime_x"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
    state.counters["cleared"] = cleared / runs;
    state.counters["opened_after"] = PlayerPrefs::GetInt(StoreKeys::LevelUnlockedParking);
    state.counters["peak_MB"] = carpark::bench::PeakMegabytes();
    Engine::Reset();
}
void BM_LateCareerInOrder(benchmark::State& state) { PlayInOrder(state, kFirstLate); }
BENCHMARK(BM_LateCareerInOrder)->Unit(benchmark::kMillisecond);
void BM_WholeCareerInOrder(benchmark::State& state) { PlayInOrder(state, 1); }
BENCHMARK(BM_WholeCareerInOrder)->Unit(benchmark::kMillisecond);

// Arg: mission number (1, 4 and 7 are the baselines).
void BM_LoadCareerMissionWithEnvironment(benchmark::State& state) {
    const int index = BuildIndex(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        carpark::bench::FreshGame();
        state.ResumeTiming();
        SceneManager::LoadSceneNow(index);
        Engine::Frame(carpark::bench::kDt);  // the additive environment load and Start
    }
    Engine::Reset();
}
BENCHMARK(BM_LoadCareerMissionWithEnvironment)->Arg(1)->Arg(4)->Arg(7)->DenseRange(kFirstLate, kLast)->Unit(benchmark::kMillisecond);

}  // namespace
