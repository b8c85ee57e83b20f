// Career missions played headless by the autopilot, from the scene load to
// the result line: each of the thirty with the smallest and the largest car,
// as the furthest mission open. The whole career in order is
// career_autopilot; every level's load is level_loads.
#include <benchmark/benchmark.h>

#include "AutopilotRun.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using namespace platform;
using P = PlayerPrefsManager;

namespace {

constexpr int kLast = 30;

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

}  // namespace
