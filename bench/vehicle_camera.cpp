// What the driving camera's occlusion check costs a frame: one chase-camera
// update with the way behind the car open, with a wall the camera is pulled
// in front of, and with a wall right behind the car that makes it rise over
// the body; beside them the same update with occlusion off (the baseline).
// The car stands on the ground among twenty parked boxes, as in a level.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Install.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/Install.h"
#include "platform/vehiclekit/VehicleCamera.h"
#include "platform/vehiclekit/VehicleSceneManager.h"

using namespace platform;

namespace {

enum class Behind { Open, Wall, CloseWall, NoOcclusion };

void BM_ChaseCameraUpdate(benchmark::State& state) {
    Engine::Reset();
    InstallRender();
    InstallVehicleKit();
    GameObject* g = GameObject::New("Ground");
    g->transform()->SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->size = Vector3(400, 1, 400);
    for (int i = 0; i < 20; ++i) {
        GameObject* b = GameObject::New("Parked");
        b->transform()->SetPosition({(i % 2 ? 6.0f : -6.0f), 0.75f, -30.0f + 3.0f * i});
        b->AddComponent<BoxCollider>()->size = Vector3(1.8f, 1.5f, 4.4f);
    }
    CarController* car = VehicleSceneManager::SpawnPlayer(Resources::LoadPrefab("vehicles/Vehicle2"),
                                                          {0, 0.05f, 0}, Quaternion::identity());
    car->externalController = true;
    const auto behind = static_cast<Behind>(state.range(0));
    if (behind == Behind::Wall || behind == Behind::CloseWall) {
        GameObject* wall = GameObject::New("Wall");
        wall->transform()->SetPosition({0, 2, behind == Behind::Wall ? -4.0f : -2.9f});
        wall->AddComponent<BoxCollider>()->size = Vector3(12, 4, 0.4f);
    }
    auto* rig = GameObject::New("VehicleCamera")->AddComponent<VehicleCamera>();
    rig->useOcclusion = behind != Behind::NoOcclusion;
    Engine::Advance(1.0f);
    Time::deltaTime = 1.0f / 60.0f;
    for (auto _ : state) rig->Update();
    state.counters["occluded"] = rig->occluded() ? 1 : 0;
    state.counters["lifted"] = rig->lifted() ? 1 : 0;
    Engine::Reset();
}
BENCHMARK(BM_ChaseCameraUpdate)
    ->ArgName("open0_wall1_close2_off3")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
