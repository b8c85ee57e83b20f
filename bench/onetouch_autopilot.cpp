// The longest one-touch level (level 20) played headless by the autopilot,
// from the scene load to the result: game seconds simulated per wall second,
// and the peak memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "app/game/Autopilot.h"
#include "app/game/Game.h"
#include "app/game/LevelReport.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/GameModes.h"
#include "store/OTD_PlayerPrefsManager.h"

using namespace platform;

namespace {

constexpr int kLongestLevel = 19;
constexpr float kDt = 1.0f / 60.0f;

double PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_OneTouchLevel20ByAutopilot(benchmark::State& state) {
    double game = 0.0;
    int cleared = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Reset();
        carpark::RegisterGame();
        PlayerPrefs::DeleteAll();
        Time::timeScale = 1.0f;
        OTD_PlayerPrefsManager::SetSelectedLevel(kLongestLevel);
        state.ResumeTiming();
        SceneManager::LoadSceneNow(GameScenes::OneTouch);
        carpark::Autopilot pilot;
        int frames = 0;
        while (pilot.phase() != carpark::Autopilot::Phase::Finished && frames < 120 * 60) {
            pilot.Step();
            Engine::Frame(kDt);
            ++frames;
        }
        game += frames * kDt;
        cleared += carpark::LevelResultLine().rfind("cleared", 0) == 0;
    }
    state.counters["game_s_per_run"] = game / state.iterations();
    state.counters["realtime_x"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
    state.counters["cleared"] = static_cast<double>(cleared) / state.iterations();
    state.counters["peak_MB"] = PeakMegabytes();
    Engine::Reset();
}
BENCHMARK(BM_OneTouchLevel20ByAutopilot)->Unit(benchmark::kMillisecond);

}  // namespace
