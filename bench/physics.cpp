// The physics layer on a parking level: one fixed step of the whole world,
// and a batch of ray casts through our query against the same casts issued
// straight to Bullet on the same world.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Install.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayScan.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {

constexpr int kStatics = 200;
constexpr int kTriggers = 20;
constexpr int kBodies = 20;
constexpr int kRays = 10000;
constexpr float kRayLength = 25.0f;

GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, bool trigger = false) {
    GameObject* go = GameObject::New(name);
    go->transform()->SetPosition(pos);
    auto* c = go->AddComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return go;
}

// A 100 m lot: the ground and 199 curbs and posts, 20 bay triggers, 20 loose
// crates, and a vehicle of six colliders driving a loop through it.
struct ParkingLevel {
    Rigidbody* vehicle = nullptr;
    std::vector<Rigidbody*> crates;
    float angle = 0;

    ParkingLevel() {
        Engine::Reset();
        InstallPhysics();
        Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
        for (int i = 1; i < kStatics; ++i) {
            const float x = -45.0f + 6.5f * static_cast<float>(i % 15);
            const float z = -45.0f + 6.5f * static_cast<float>(i / 15);
            Box("Curb" + std::to_string(i), {x, 0.25f, z}, i % 3 ? Vector3(0.3f, 0.5f, 4) : Vector3(0.4f, 1.2f, 0.4f));
        }
        for (int i = 0; i < kTriggers; ++i)
            Box("Bay" + std::to_string(i), {-40.0f + 4.0f * static_cast<float>(i), 1, 20}, {3, 2, 5}, true);
        for (int i = 0; i < kBodies; ++i) {
            GameObject* crate = Box("Crate" + std::to_string(i), {-38.0f + 4.0f * static_cast<float>(i), 0.6f, -20}, {1, 1, 1});
            crates.push_back(crate->AddComponent<Rigidbody>());
            crates.back()->mass = 20;
        }
        GameObject* car = GameObject::New("Vehicle");
        car->transform()->SetPosition({0, 1, 0});
        vehicle = car->AddComponent<Rigidbody>();
        vehicle->mass = 1200;
        vehicle->constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
        const Vector3 parts[][2] = {{{0, 0, 0}, {2, 0.6f, 4.5f}}, {{0, 0.6f, -0.3f}, {1.6f, 0.6f, 2.2f}}};
        for (const auto& p : parts) Box("Body", {p[0].x, 1 + p[0].y, p[0].z}, p[1])->transform()->SetParent(car->transform());
        for (int w = 0; w < 4; ++w) {
            GameObject* wheel = GameObject::New("Wheel");
            wheel->transform()->SetPosition({w % 2 ? 0.9f : -0.9f, 0.6f, w < 2 ? 1.5f : -1.5f});
            wheel->AddComponent<SphereCollider>()->radius = 0.4f;
            wheel->transform()->SetParent(car->transform());
        }
        for (int i = 0; i < 100; ++i) Step();  // let the crates settle
    }
    ~ParkingLevel() { Engine::Reset(); }

    void Step() {
        // Keep the vehicle driving a 30 m circle.
        angle += 0.01f;
        const Vector3 v = vehicle->velocity();
        vehicle->SetVelocity({12.0f * std::cos(angle), v.y, 12.0f * std::sin(angle)});
        PhysicsWorld::Get()->Step(Time::fixedDeltaTime);
    }
};

struct RaySet {
    std::vector<Vector3> origins, directions;
    RaySet() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-50.0f, 50.0f), ang(0.0f, 2.0f * Mathf::PI), dip(-0.3f, 0.1f);
        for (int i = 0; i < kRays; ++i) {
            origins.emplace_back(pos(rng), 0.5f, pos(rng));
            const float a = ang(rng);
            directions.push_back(Vector3(std::cos(a), dip(rng), std::sin(a)).normalized());
        }
    }
};

// Argument 0: the crates have settled and sleep, as they do in a level.
// Argument 1: every crate is kept awake, the worst case.
void BM_PhysicsStepParkingLevel(benchmark::State& state) {
    ParkingLevel level;
    const bool awake = state.range(0) != 0;
    for (auto _ : state) {
        if (awake)
            for (Rigidbody* rb : level.crates) rb->WakeUp();
        level.Step();
    }
    state.counters["colliders"] = static_cast<double>(PhysicsWorld::Get()->colliderCount());
}
BENCHMARK(BM_PhysicsStepParkingLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RaycastsThroughPhysics(benchmark::State& state) {
    ParkingLevel level;
    RaySet rays;
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        RaycastHit hit;
        for (int i = 0; i < kRays; ++i)
            hits += Physics::Raycast(rays.origins[i], rays.directions[i], hit, kRayLength) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_RaycastsThroughPhysics)->Unit(benchmark::kMicrosecond);

// The same rays straight to Bullet with its closest-hit callback (argument
// 0: its own ray test, the baseline of the query above at 25 m) or with our
// scan for the candidates (1): rays of the second argument's length in
// decimetres, as the chase camera's and the wheels' are short.
void BM_RayCandidates(benchmark::State& state) {
    ParkingLevel level;
    RaySet rays;
    PhysicsWorld* w = PhysicsWorld::Get();
    const bool scan = state.range(0) != 0;
    const float length = static_cast<float>(state.range(1)) / 10.0f;
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int i = 0; i < kRays; ++i) {
            const btVector3 from(rays.origins[i].x, rays.origins[i].y, rays.origins[i].z);
            const Vector3 e = rays.origins[i] + rays.directions[i] * length;
            const btVector3 to(e.x, e.y, e.z);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            if (scan)
                physics_detail::RayTest(*w, from, to, cb);
            else
                w->bulletWorld()->rayTest(from, to, cb);
            hits += cb.hasHit() ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_RayCandidates)->ArgsProduct({{0, 1}, {10, 60, 250}})->Unit(benchmark::kMicrosecond);

}  // namespace
