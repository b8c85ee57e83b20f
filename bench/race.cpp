// The race's per-frame work and whole races. BM_RankingFrame is one frame of
// ranking with 8 cars: every car adds its distance from its last checkpoint,
// then the manager sorts them and writes their labels; progress is dealt
// anew each frame so that the order changes (the worst case), beside
// BM_RankingFrameSteady where it stays. BM_RaceByAutopilot plays the race
// missions whole (build indices 13-15) headless, like the other missions.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AutopilotRun.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "race/CarRankingScript.h"
#include "race/RankingManagerScript.h"

using namespace platform;

namespace {

struct Field {
    RankingManagerScript* manager = nullptr;
    std::vector<CarRankingScript*> cars;
};

Field MakeField(int n) {
    carpark::bench::FreshGame();
    Field f;
    GameObject* checkpoint = GameObject::New("FirstCheckPoint");
    for (int i = 0; i < n; ++i) {
        GameObject* car = GameObject::New("Car" + std::to_string(i));
        car->transform()->SetPosition(Vector3(3.0f * i, 0, 10.0f + i));
        auto* r = car->AddComponent<CarRankingScript>();
        r->positionText = GameObject::New("Label" + std::to_string(i))->AddComponent<Text>();
        f.cars.push_back(r);
    }
    f.manager = GameObject::New("Ranking")->AddComponent<RankingManagerScript>();
    Engine::Frame(carpark::bench::kDt);  // Start: the manager collects the cars
    for (CarRankingScript* r : f.cars) {
        r->startRace = true;
        r->lastCheckPoint = checkpoint->transform();
    }
    return f;
}

void RankingFrame(benchmark::State& state, bool reshuffle) {
    Field f = MakeField(8);
    uint32_t seed = 12345;
    for (auto _ : state) {
        if (reshuffle)
            for (CarRankingScript* r : f.cars) {
                seed = seed * 1664525u + 1013904223u;
                r->distanceTravelled = static_cast<float>(seed >> 8);
            }
        for (CarRankingScript* r : f.cars) r->Update();
        f.manager->Rank();
        benchmark::DoNotOptimize(f.cars[0]->position);
    }
    Engine::Reset();
}
void BM_RankingFrame(benchmark::State& state) { RankingFrame(state, true); }
void BM_RankingFrameSteady(benchmark::State& state) { RankingFrame(state, false); }
BENCHMARK(BM_RankingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RankingFrameSteady)->Unit(benchmark::kMicrosecond);

void BM_RaceByAutopilot(benchmark::State& state) {
    carpark::bench::BenchmarkAutopilot(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_RaceByAutopilot)->DenseRange(13, 15)->Unit(benchmark::kMillisecond);

// A taxi run (the two-passenger mission), for comparison.
void BM_TaxiByAutopilot(benchmark::State& state) { carpark::bench::BenchmarkAutopilot(state, 11); }
BENCHMARK(BM_TaxiByAutopilot)->Unit(benchmark::kMillisecond);

}  // namespace
