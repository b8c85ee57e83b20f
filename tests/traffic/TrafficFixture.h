// Small scenes built in code for the traffic components: a floor, boxes,
// a player box and cars with the bodies the components expect.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace carpark::testing {

// Shared by the traffic tests. Objects are built by static helpers and then moved on by Frames;
// CleanStart on both sides removes them, so a test need not destroy what it made.
class TrafficFixture : public ::testing::Test {
protected:
    void SetUp() override { CleanStart(); }
    void TearDown() override { CleanStart(); }

    // Runs whole frames of 1/60 s. Adding 0.5 rounds to the nearest frame, so 1.9 s is 114 frames
    // and a difference such as 5.1f - 4.9f still gives 12 despite float error.
    static void Frames(float seconds) {
        const int n = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < n; ++i) platform::Engine::Frame(1.0f / 60.0f);
    }

    static platform::GameObject* Box(const std::string& name, platform::Vector3 pos,
                                     platform::Vector3 size, const std::string& tag = "Untagged",
                                     platform::GameObject* parent = nullptr) {
        platform::GameObject* go = platform::GameObject::New(name);
        go->tag = tag;
        // Parented first, because the position set next is a world position and has to take the
        // parent into account.
        if (parent) go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetPosition(pos);
        go->transform()->SetLocalScale(size);
        go->AddComponent<platform::BoxCollider>();
        return go;
    }

    // The slab is 0.2 thick and centred at -0.1, which puts its upper face at y = 0.
    static platform::GameObject* Floor(float size = 100.0f) {
        return Box("Ground", {0, -0.1f, 0}, {size, 0.2f, size}, "ToIgnore");
    }

    // A body of the given tag, kinematic unless asked otherwise, without gravity.
    static platform::GameObject* Body(const std::string& name, platform::Vector3 pos,
                                      const std::string& tag, bool kinematic = true,
                                      platform::Vector3 size = {2, 1.4f, 4}) {
        platform::GameObject* go = platform::GameObject::New(name);
        go->tag = tag;
        go->transform()->SetPosition(pos);
        // Sized through the collider, not the scale as in Box, so offsets given to Child under a
        // body stay in world units.
        go->AddComponent<platform::BoxCollider>()->size = size;
        auto* rb = go->AddComponent<platform::Rigidbody>();
        rb->isKinematic = kinematic;
        rb->useGravity = false;
        return go;
    }

    // Position and rotation are relative to the parent, so a sensor or volume made this way
    // travels with its car.
    static platform::GameObject* Child(platform::GameObject* parent, const std::string& name,
                                       platform::Vector3 local, platform::Vector3 euler = {}) {
        platform::GameObject* go = platform::GameObject::New(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(local);
        go->transform()->SetLocalRotation(platform::Quaternion::Euler(euler));
        return go;
    }
};

}  // namespace carpark::testing
