// The longest one-touch level (level 20) played headless by the autopilot,
// from the scene load to the result: game seconds simulated per wall second,
// and the peak memory of the process.
#include "AutopilotRun.h"
#include "store/GameModes.h"
#include "store/OTD_PlayerPrefsManager.h"

using namespace platform;

namespace {

constexpr int kLongestLevel = 19;
void BM_OneTouchLevel20ByAutopilot(benchmark::State& state) {
    carpark::bench::BenchmarkAutopilot(
        state, GameScenes::OneTouch, [] { OTD_PlayerPrefsManager::SetSelectedLevel(kLongestLevel); }, 120.0f);
}
BENCHMARK(BM_OneTouchLevel20ByAutopilot)->Unit(benchmark::kMillisecond);

}  // namespace
