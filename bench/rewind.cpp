// Time-rewind figures: the cost of one recording step of one vehicle with a
// 10 s history, the memory of that history, and career mission 2 driven by
// the autopilot with the vehicle's recorder on against the same run with it
// switched off.
#include <benchmark/benchmark.h>

#include "AutopilotRun.h"

#include "app/game/Autopilot.h"
#include "app/game/Game.h"
#include "level/RewindableVehicle.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/rewind/RewindRecorder.h"

using namespace platform;

namespace {

// The scene number handed to LoadSceneNow, not the mission number: it is one higher, as with
// career mission 4, which bench/traffic.cpp loads as 5.
constexpr int kMission2 = 3;
using carpark::bench::kDt;

using carpark::bench::FreshGame;

// Calls Record by hand, so the loop times the recording alone, with no physics step or frame
// around it. The box starts exactly at rest: its underside is at 0.75 - 1.5 / 2 = 0, and the
// ground's top is at -0.5 + 1 / 2 = 0.
void BM_RecordStepTenSecondHistory(benchmark::State& state) {
    FreshGame();
    GameObject* g = GameObject::New("Ground");
    g->transform()->SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->size = Vector3(100, 1, 100);
    GameObject* box = GameObject::New("Car");
    box->transform()->SetPosition({0, 0.75f, 0});
    box->AddComponent<Rigidbody>()->mass = 1350;
    box->AddComponent<BoxCollider>()->size = Vector3(1.8f, 1.5f, 4.4f);
    auto* rec = box->AddComponent<RewindRecorder>();
    rec->SetRecordingPeriod(10.0f);
    Engine::Advance(1.0f);
    for (auto _ : state) {
        rec->Record();
        benchmark::DoNotOptimize(rec->historyLength());
    }
    state.counters["history_entries"] = static_cast<double>(rec->capacity());
    state.counters["history_bytes"] = static_cast<double>(rec->historyBytes());
    Engine::Reset();
}
BENCHMARK(BM_RecordStepTenSecondHistory)->Unit(benchmark::kNanosecond);

// arg 1: recorder on; 0: off.
void BM_Mission2Recorder(benchmark::State& state) {
    // Only the FreshGame reset is kept off the clock; loading the scene is timed along with the
    // drive.
    const bool on = state.range(0) == 1;
    double game = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        FreshGame();
        state.ResumeTiming();
        SceneManager::LoadSceneNow(kMission2);
        carpark::Autopilot pilot;
        int frames = 0;
        bool switched = false;
        // The cap of 150 * 60 = 9000 frames ends a run in which the pilot never reaches Finished.
        while (pilot.phase() != carpark::Autopilot::Phase::Finished && frames < 150 * 60) {
            if (!switched && !on)
                if (auto* v = GameObject::FindObjectOfType<RewindableVehicle>()) {
                    // The search is repeated each frame until a vehicle turns up, as the scene
                    // need not hold one on its first frame. After that the flag stops it, so the
                    // remaining frames don't pay for a lookup.
                    v->StopRecording = true;
                    v->SetEnabled(false);
                    switched = true;
                }
            pilot.Step();
            Engine::Frame(kDt);
            ++frames;
        }
        game += frames * kDt;
    }
    state.counters["game_s_per_run"] = game / static_cast<double>(state.iterations());
    // The rate divides the game seconds summed over the runs by the timed seconds: 60 game seconds
    // in 0.5 s read as 120.
    state.counters["realtime_x"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
    Engine::Reset();
}
BENCHMARK(BM_Mission2Recorder)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
