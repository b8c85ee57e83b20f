// Traffic: the nav-mesh build for the largest traffic mission (its level
// and environment loaded, the mesh made from their static colliders) and
// one crowd step of 20 agents steering round one another. The traffic
// missions played whole are in mission_autopilot.cpp.
#include <benchmark/benchmark.h>

#include "AutopilotRun.h"

#include <vector>

#include "app/game/Game.h"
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

using carpark::bench::kDt;

using carpark::bench::FreshGame;

// The street (career mission 4) with its environment in: every static collider.
void BM_NavMeshBuildLargestMission(benchmark::State& state) {
    FreshGame();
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
    FreshGame();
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
    for (size_t i = 0; i < agents.size(); ++i)
        agents[i]->SetDestination({30.0f - 3.0f * i, 0, i % 2 ? 30.0f : -30.0f});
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

}  // namespace
