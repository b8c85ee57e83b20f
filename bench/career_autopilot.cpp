// The whole career played by the autopilot from a fresh store, as the
// runner's --career plays it: the menu's first start, then every career
// mission the build has, in the order their clears open them, on the 60 Hz
// headless clock. Wall time of the whole run and per mission, game time and
// the real-time factor. Run it on one core (taskset -c N).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "AutopilotRun.h"
#include "app/game/CareerRun.h"
#include "platform/sdk/SdkSimulators.h"

using namespace platform;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct MissionTime {
    int number = 0;
    double gameSeconds = 0.0;
    double wallMs = 0.0;
};

void BM_WholeCareer(benchmark::State& state) {
    double game = 0.0, wall = 0.0, slowest = 0.0;
    int missions = 0, failed = 0;
    std::vector<MissionTime> last;
    for (auto _ : state) {
        state.PauseTiming();
        sdk::SdkSimulators::Reset();
        carpark::bench::FreshGame();
        carpark::CareerRun run;
        last.clear();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        Clock::time_point mark = start;
        int frames = 0;
        size_t seen = 0;
        while (!run.finished() && frames < 3 * 60 * 60 * 60) {
            run.Step();
            Engine::Frame(carpark::bench::kDt);
            ++frames;
            if (run.missions().size() != seen) {
                const Clock::time_point now = Clock::now();
                const auto& m = run.missions().back();
                last.push_back({m.number, m.gameSeconds, Ms(now - mark)});
                mark = now;
                seen = run.missions().size();
            }
        }
        wall += Ms(Clock::now() - start);
        game += frames * carpark::bench::kDt;
        missions += static_cast<int>(run.missions().size());
        failed += !run.finished() || !run.failure().empty();
        for (const MissionTime& m : last) slowest = std::max(slowest, m.wallMs);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["missions"] = missions / runs;
    state.counters["failed_runs"] = failed;
    state.counters["game_s_per_run"] = game / runs;
    state.counters["wall_ms_per_run"] = wall / runs;
    state.counters["wall_ms_per_mission"] = missions ? wall / missions : 0.0;
    state.counters["slowest_mission_ms"] = slowest;
    state.counters["realtime_x"] = game / (wall / 1000.0);
    state.counters["peak_MB"] = carpark::bench::PeakMegabytes();
    // The last run mission by mission (the load is counted with the mission).
    std::fprintf(stderr, "%-8s %10s %10s %12s\n", "mission", "game_s", "wall_ms", "realtime_x");
    for (const MissionTime& m : last)
        std::fprintf(stderr, "%-8d %10.1f %10.2f %12.0f\n", m.number, m.gameSeconds, m.wallMs,
                     m.gameSeconds / (m.wallMs / 1000.0));
    Engine::Reset();
}
BENCHMARK(BM_WholeCareer)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
