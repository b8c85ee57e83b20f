// What the level benchmarks share: a fresh game (engine reset, the game's
// types registered, an empty store, normal time), a whole level played
// headless by the autopilot on the 60 Hz clock from the scene load to the
// result line, and the benchmark loop around it with its counters (game
// seconds per run, real-time factor, share cleared, peak memory).
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <functional>

#include "app/game/Autopilot.h"
#include "app/game/Game.h"
#include "app/game/LevelReport.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace carpark::bench {

constexpr float kDt = 1.0f / 60.0f;

inline void FreshGame() {
    platform::Engine::Reset();
    carpark::RegisterGame();
    platform::PlayerPrefs::DeleteAll();
    platform::Time::timeScale = 1.0f;
}

struct AutopilotRun {
    double gameSeconds = 0.0;
    bool cleared = false;
};

inline AutopilotRun PlayByAutopilot(int buildIndex, float limitSeconds = 150.0f) {
    platform::SceneManager::LoadSceneNow(buildIndex);
    carpark::Autopilot pilot;
    int frames = 0;
    const int limit = static_cast<int>(limitSeconds * 60.0f);
    while (pilot.phase() != carpark::Autopilot::Phase::Finished && frames < limit) {
        pilot.Step();
        platform::Engine::Frame(kDt);
        ++frames;
    }
    return {frames * kDt, carpark::LevelResultLine().rfind("cleared", 0) == 0};
}

inline double PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The level at that build index played whole on every iteration, after a
// fresh game and `prepare` (the store's choices: vehicle, mode, level),
// neither of which is timed.
inline void BenchmarkAutopilot(benchmark::State& state, int buildIndex,
                               const std::function<void()>& prepare = {}, float limitSeconds = 150.0f) {
    double game = 0.0;
    int cleared = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreshGame();
        if (prepare) prepare();
        state.ResumeTiming();
        const AutopilotRun run = PlayByAutopilot(buildIndex, limitSeconds);
        game += run.gameSeconds;
        cleared += run.cleared;
    }
    state.counters["game_s_per_run"] = game / static_cast<double>(state.iterations());
    state.counters["realtime_x"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
    state.counters["cleared"] = static_cast<double>(cleared) / static_cast<double>(state.iterations());
    state.counters["peak_MB"] = PeakMegabytes();
    platform::Engine::Reset();
}

}  // namespace carpark::bench
