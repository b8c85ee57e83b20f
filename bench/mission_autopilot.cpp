// A whole career mission 2 played headless by the autopilot, from the scene
// load to the result line: game seconds simulated per wall second, and the
// peak memory of the process. Beside it, the same mission left standing for
// the same game time (the level, physics and UI without the driving), and
// the missions with traffic driven whole.
#include <benchmark/benchmark.h>

#include "AutopilotRun.h"
#include "app/game/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace platform;

namespace {

constexpr int kMission2 = 3;
using carpark::bench::kDt;

void PlayByAutopilot(benchmark::State& state, int buildIndex) { carpark::bench::BenchmarkAutopilot(state, buildIndex); }
void BM_Mission2ByAutopilot(benchmark::State& state) { PlayByAutopilot(state, kMission2); }
BENCHMARK(BM_Mission2ByAutopilot)->Unit(benchmark::kMillisecond);

// The career missions with traffic (4-7, build indices 5-8), the same way.
void BM_TrafficMissionByAutopilot(benchmark::State& state) { PlayByAutopilot(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_TrafficMissionByAutopilot)->DenseRange(5, 8)->Unit(benchmark::kMillisecond);

void BM_Mission2Standing(benchmark::State& state) {
    double game = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        carpark::bench::FreshGame();
        state.ResumeTiming();
        SceneManager::LoadSceneNow(kMission2);
        const int frames = 22 * 60;
        for (int f = 0; f < frames; ++f) Engine::Frame(kDt);
        game += frames * kDt;
    }
    state.counters["realtime_x"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
    Engine::Reset();
}
BENCHMARK(BM_Mission2Standing)->Unit(benchmark::kMillisecond);

}  // namespace
