// A flat world and a car built in code, for the vehicle package's tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Input.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/Install.h"
#include "platform/vehiclekit/VehicleSettings.h"
#include "platform/vehiclekit/Wheel.h"

namespace vehicletest {

using namespace platform;

// Starts and ends each test with an empty engine, so objects of one test cannot reach the next.
// The kit is installed after the reset. A test then builds its world with Ground() and Car(), sets
// inputs, and moves time on with Frames() or Seconds().
class VehicleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        InstallVehicleKit();
    }
    void TearDown() override { Engine::Reset(); }
};

// A static box whose top face is the plane through `at`, tilted by
// `pitchDeg` about the world x axis (positive: uphill towards +z).
inline GameObject* Ground(Vector3 at = Vector3::zero(), float pitchDeg = 0.0f,
                          float size = 1000.0f) {
    GameObject* g = GameObject::New("Ground");
    // A positive rotation about x dips the +z end, hence the minus sign for uphill.
    const Quaternion q = Quaternion::Euler(-pitchDeg, 0.0f, 0.0f);
    // The centre is lowered by half the thickness along the tilted normal, not straight down, so
    // the top face passes through `at` at any pitch. The 0.5 must stay half of the height 1.0
    // below.
    g->transform()->SetPositionAndRotation(at + q * Vector3(0, -0.5f, 0), q);
    g->AddComponent<BoxCollider>()->size = Vector3(size, 1.0f, size);
    return g;
}

// A 1200 kg front-driven hatchback, its origin on the ground under its centre.
inline CarController* Car(Vector3 at = Vector3::zero(), Quaternion rot = Quaternion::identity(),
                          const char* name = "Car") {
    GameObject* root = GameObject::New(name);
    root->transform()->SetPositionAndRotation(at, rot);
    // Added before CarController, so the body already exists when the controller is created.
    auto* rb = root->AddComponent<Rigidbody>();
    rb->mass = 1200.0f;
    rb->angularDrag = 0.5f;
    auto* car = root->AddComponent<CarController>();
    car->centerOfMass = Vector3(0, 0.45f, 0.1f);
    car->maxspeed = 160.0f;
    GameObject* body = GameObject::New("Body", root->transform());
    body->tag = "Player";
    // A box 0.7 high centred at 0.85 spans 0.5 to 1.2, well clear of the ground.
    body->transform()->SetLocalPosition({0, 0.85f, 0});
    body->AddComponent<BoxCollider>()->size = Vector3(1.7f, 0.7f, 3.8f);
    const struct {
        const char* name;
        float x, z;
        bool front;
    } layout[] = {{"FL", -0.75f, 1.25f, true},
                  {"FR", 0.75f, 1.25f, true},
                  {"RL", -0.75f, -1.2f, false},
                  {"RR", 0.75f, -1.2f, false}};
    for (const auto& l : layout) {
        GameObject* w = GameObject::New(std::string("Wheel_") + l.name, root->transform());
        // With a radius of 0.32 the tyre's lowest point is 0.13 above the car's origin; the
        // suspension has to cover that gap.
        w->transform()->SetLocalPosition({l.x, 0.45f, l.z});
        auto* wheel = w->AddComponent<Wheel>();
        wheel->radius = 0.32f;
        wheel->canPower = l.front;
        wheel->canSteer = l.front;
        wheel->canHandbrake = !l.front;
        wheel->wheelModel = GameObject::New("Model", w->transform())->transform();
    }
    return car;
}

inline void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(1.0f / 60.0f);
}
inline void Seconds(float s) {
    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not lose
    // one: 29.99 becomes 30, not 29.
    Frames(static_cast<int>(s * 60.0f + 0.5f));
}

}  // namespace vehicletest
