// Vehicle package figures: game seconds simulated per wall second by one
// car driving on flat ground, beside the same world with a plain box body
// in its place (the baseline), and with twenty parked cars.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Install.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/Install.h"
#include "platform/vehiclekit/VehicleSceneManager.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Everything is rebuilt from a reset engine, and the kits are installed before any prefab is
// loaded. The ground's centre is half its thickness down, which puts its surface at y = 0.
void World() {
    Engine::Reset();
    InstallRender();
    InstallVehicleKit();
    GameObject* g = GameObject::New("Ground");
    g->transform()->SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->size = Vector3(400, 1, 400);
}

// The callers pass y = 0.05, a little above the ground, and then advance 2 s off the clock so that
// the drop isn't measured.
CarController* Spawn(Vector3 at) {
    return VehicleSceneManager::SpawnPlayer(Resources::LoadPrefab("vehicles/Vehicle2"), at,
                                            Quaternion::identity());
}

// Each iteration is one frame of 1/60 s, so a frame that takes 100 microseconds gives about 167
// game seconds per second.
void Report(benchmark::State& state) {
    state.counters["game_s_per_wall_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
}

void BM_OneCarDrivingInCircles(benchmark::State& state) {
    World();
    CarController* car = Spawn({0, 0.05f, 0});
    // The inputs are set once and never touched again, so the loop measures a steady turn at half
    // throttle.
    car->externalController = true;
    car->throttleInput = 0.5f;
    car->steerInput = 0.4f;
    Engine::Advance(2.0f);
    for (auto _ : state) Engine::Frame(kFrame);
    Report(state);
    Engine::Reset();
}
BENCHMARK(BM_OneCarDrivingInCircles)->Unit(benchmark::kMicrosecond);

void BM_OneBoxBodyBaseline(benchmark::State& state) {
    World();
    GameObject* box = GameObject::New("Box");
    box->transform()->SetPosition({0, 0.75f, 0});
    box->AddComponent<Rigidbody>()->mass = 1350;
    box->AddComponent<BoxCollider>()->size = Vector3(1.8f, 1.5f, 4.4f);
    Engine::Advance(2.0f);
    for (auto _ : state) {
        // A box lying still would be put to sleep by the physics and cost next to nothing. Waking
        // it before each frame keeps it a fair match for a moving car.
        box->GetComponent<Rigidbody>()->WakeUp();
        Engine::Frame(kFrame);
    }
    Report(state);
    Engine::Reset();
}
BENCHMARK(BM_OneBoxBodyBaseline)->Unit(benchmark::kMicrosecond);

void BM_TwentyParkedCars(benchmark::State& state) {
    World();
    // Five columns 4 m apart and four rows 7 m apart, by integer division: car 7 stands at x = 8,
    // z = 7.
    for (int i = 0; i < 20; ++i)
        Spawn({static_cast<float>(i % 5) * 4.0f, 0.05f, static_cast<float>(i / 5) * 7.0f});
    Engine::Advance(2.0f);
    // Unlike the box baseline, nothing here wakes the bodies, so the figure is for cars left to
    // rest.
    for (auto _ : state) Engine::Frame(kFrame);
    Report(state);
    Engine::Reset();
}
BENCHMARK(BM_TwentyParkedCars)->Unit(benchmark::kMicrosecond);

}  // namespace
