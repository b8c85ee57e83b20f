// Driving level figures: loading career mission 1 with its environment, and
// one idle frame of the loaded level with the countdown running.
#include <benchmark/benchmark.h>

#include "app/game/Game.h"
#include "level/GameControllerNEW.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace platform;

namespace {

void Install() {
    Engine::Reset();
    carpark::RegisterGame();
}

// Until the environment, the vehicle and the level UI are all there.
void LoadMission1() {
    SceneManager::LoadSceneNow(2);
    Engine::Frame(1.0f / 60.0f);  // the additive environment load and Start
}

void BM_LoadMission1WithEnvironment(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Install();
        PlayerPrefs::DeleteAll();
        state.ResumeTiming();
        LoadMission1();
    }
    Engine::Reset();
}
BENCHMARK(BM_LoadMission1WithEnvironment)->Unit(benchmark::kMillisecond);

void BM_IdleFrameCountdownRunning(benchmark::State& state) {
    Install();
    PlayerPrefs::DeleteAll();
    LoadMission1();
    auto* gc = GameObject::FindObjectOfType<GameControllerNEW>();
    if (gc) gc->StartGameplay();
    for (int i = 0; i < 120; ++i) Engine::Frame(1.0f / 60.0f);
    for (auto _ : state) Engine::Frame(1.0f / 60.0f);
    state.counters["countdown_running"] = gc && gc->currentState == GameControllerNEW::GameState::isGamePlay;
    Engine::Reset();
}
BENCHMARK(BM_IdleFrameCountdownRunning)->Unit(benchmark::kMicrosecond);

}  // namespace
