// Loading every level the build has, one after another: each driving
// mission of every mode, the one-touch scene and the puzzle, from a fresh
// game until its first frame has run (the additive environment load and
// every Start). Warm, with the files parsed by earlier loads kept (as on
// the second visit of a level in a session), and cold, with none kept (the
// first visit). The counters give the slowest load and its build index, the
// mean, and the level with the most renderers (level and environment); the
// table of every level is printed once per benchmark on standard error.
// Levels with traffic build their nav mesh in that first frame (nav_ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "AutopilotRun.h"
#include "Levels.h"
#include "platform/core/Resources.h"
#include "platform/nav/NavMesh.h"
#include "platform/sdk/SdkSimulators.h"

using namespace platform;

namespace {

using Clock = std::chrono::steady_clock;

struct LevelLoad {
    int buildIndex = 0;
    std::vector<double> ms;
    std::vector<double> navMs;  // the nav mesh built within the load, for traffic
    int renderers = 0;
    static double Median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    }
    double Median() const { return Median(ms); }
};

void LoadEveryLevel(benchmark::State& state, bool cold) {
    carpark::bench::FreshGame();
    std::vector<LevelLoad> loads;
    for (int index : carpark::bench::BuiltLevels()) loads.push_back({index, {}, {}, 0});
    for (auto _ : state) {
        for (LevelLoad& l : loads) {
            state.PauseTiming();
            sdk::SdkSimulators::Reset();
            carpark::bench::FreshGame();
            if (cold) Resources::UnloadUnusedAssets();
            state.ResumeTiming();
            const int navBuilds = NavMesh::generation();
            const Clock::time_point start = Clock::now();
            if (!SceneManager::LoadSceneNow(l.buildIndex)) {
                state.SkipWithError(
                    ("build index " + std::to_string(l.buildIndex) + " did not load").c_str());
                return;
            }
            Engine::Frame(carpark::bench::kDt);
            l.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            state.PauseTiming();
            l.renderers = carpark::bench::RenderersShown();
            l.navMs.push_back(NavMesh::generation() != navBuilds ? NavMesh::lastBuildMilliseconds()
                                                                 : 0.0);
            state.ResumeTiming();
        }
    }
    const auto slowest = std::max_element(
        loads.begin(), loads.end(),
        [](const LevelLoad& a, const LevelLoad& b) { return a.Median() < b.Median(); });
    const auto busiest = std::max_element(
        loads.begin(), loads.end(),
        [](const LevelLoad& a, const LevelLoad& b) { return a.renderers < b.renderers; });
    double sum = 0.0;
    for (const LevelLoad& l : loads) sum += l.Median();
    state.counters["levels"] = static_cast<double>(loads.size());
    state.counters["slowest_ms"] = slowest->Median();
    state.counters["slowest_index"] = slowest->buildIndex;
    state.counters["slowest_nav_ms"] = LevelLoad::Median(slowest->navMs);
    state.counters["mean_ms"] = sum / static_cast<double>(loads.size());
    state.counters["most_renderers"] = busiest->renderers;
    state.counters["most_renderers_index"] = busiest->buildIndex;
    std::fprintf(stderr, "%s loads (median of %zu):\n%-6s %-18s %9s %9s %10s\n",
                 cold ? "cold" : "warm", loads.front().ms.size(), "index", "scene", "ms", "nav_ms",
                 "renderers");
    for (const LevelLoad& l : loads)
        std::fprintf(stderr, "%-6d %-18s %9.2f %9.2f %10d\n", l.buildIndex,
                     SceneManager::FindBuildEntry(l.buildIndex)->name.c_str(), l.Median(),
                     LevelLoad::Median(l.navMs), l.renderers);
    Engine::Reset();
}

void BM_LoadEveryLevelWarm(benchmark::State& state) {
    LoadEveryLevel(state, false);
}
BENCHMARK(BM_LoadEveryLevelWarm)->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_LoadEveryLevelCold(benchmark::State& state) {
    LoadEveryLevel(state, true);
}
BENCHMARK(BM_LoadEveryLevelCold)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace
