// Traffic: the nav-mesh build for the largest traffic mission (its level
// and environment loaded, the mesh made from their static colliders), one
// crowd step of 20 agents steering round one another, and each traffic
// mission played whole by the autopilot (game seconds per wall second).
// Beside them, career mission 2 (no traffic) by the autopilot.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/game/Autopilot.h"
#include "app/game/Game.h"
#include "app/game/LevelReport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

void Fresh() {
    Engine::Reset();
    carpark::RegisterGame();
    PlayerPrefs::DeleteAll();
    Time::timeScale = 1.0f;
}

// The street (career mission 4) with its environment in: every static collider.
void BM_NavMeshBuildLargestMission(benchmark::State& state) {
    Fresh();
    SceneManager::LoadSceneNow(5);
    for (int i = 0; i < 120 && !NavMesh::built(); ++i) Engine::Frame(kDt);
    for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Build());
    state.counters["polys"] = NavMesh::polygonCount();
    state.counters["build_ms"] = NavMesh::lastBuildMilliseconds();
    Engine::Reset();
}
BENCHMARK(BM_NavMeshBuildLargestMission)->Unit(benchmark::kMillisecond);

// 20 agents on an 80 m floor with blocks, criss-crossing to the far side.
void BM_Crowd20AgentsPerStep(benchmark::State& state) {
    Fresh();
    auto box = [](Vector3 p, Vector3 s) {
        GameObject* g = GameObject::New("Box");
        g->transform()->SetPosition(p);
        g->transform()->SetLocalScale(s);
        g->AddComponent<BoxCollider>();
    };
    box({0, -0.1f, 0}, {80, 0.2f, 80});
    for (int i = -2; i <= 2; ++i) box({i * 14.0f, 1, 0}, {4, 2, 4});
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 20; ++i) {
        GameObject* g = GameObject::New("Agent");
        g->transform()->SetPosition({-30.0f + 3.0f * i, 0.8f, i % 2 ? -30.0f : 30.0f});
        auto* a = g->AddComponent<NavMeshAgent>();
        a->speed = 8;
        agents.push_back(a);
    }
    Engine::Frame(kDt);
    for (size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination({30.0f - 3.0f * i, 0, i % 2 ? 30.0f : -30.0f});
    for (int i = 0; i < 60; ++i) Engine::Frame(kDt);  // paths found, everyone moving
    int steps = 0;
    for (auto _ : state) {
        NavMesh::UpdateCrowd(Time::fixedDeltaTime);
        if (++steps % 400 == 0) {
            state.PauseTiming();
            for (size_t i = 0; i < agents.size(); ++i) {
                const Vector3 d = agents[i]->destination();
                agents[i]->SetDestination({-d.x, 0, -d.z});
                Engine::Frame(kDt);
            }
            state.ResumeTiming();
        }
    }
    Engine::Reset();
}
BENCHMARK(BM_Crowd20AgentsPerStep)->Unit(benchmark::kMicrosecond);

void MissionByAutopilot(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    double game = 0.0;
    int cleared = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Fresh();
        state.ResumeTiming();
        SceneManager::LoadSceneNow(index);
        carpark::Autopilot pilot;
        int frames = 0;
        while (pilot.phase() != carpark::Autopilot::Phase::Finished && frames < 150 * 60) {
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
    Engine::Reset();
}
BENCHMARK(MissionByAutopilot)->Name("BM_MissionByAutopilot")->Arg(3)->Arg(5)->Arg(6)->Arg(7)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
