// The longest fifth-wheel mission played headless by the autopilot, from the
// scene load to the result line, with the large car: the drive to the zone,
// the lowering, the swing and the clear. Game seconds simulated per wall
// second, and the peak memory of this process (it runs nothing else).
// Targets: at least 500x real time, under 64 MB.
#include <benchmark/benchmark.h>

#include "AutopilotRun.h"
#include "app/game/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/PlayerPrefsManager.h"

using namespace platform;

namespace {

// Fifth-wheel mission 12: the longest route and the most obstacles.
constexpr int kLongestMission = 116;
constexpr int kLargeCar = 9;

void BM_LongestFifthWheelMissionByAutopilot(benchmark::State& state) {
    carpark::bench::BenchmarkAutopilot(state, kLongestMission, [] {
        PlayerPrefsManager::SetSelectedVehicle(kLargeCar);
        PlayerPrefsManager::SetSelectedMode(2);
    });
}
BENCHMARK(BM_LongestFifthWheelMissionByAutopilot)->Unit(benchmark::kMillisecond);

}  // namespace
