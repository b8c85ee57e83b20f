/*
 * Checks the physics ray scan against Bullet's own ray test, which serves as the reference answer.
 * A fixture rebuilds the engine with physics for each test, and the test fills a seeded random lot
 * with boxes and two falling bodies, then compares the results. Between comparisons it moves,
 * rescales, destroys and adds objects and steps the engine, so the scan has to keep up with a
 * changing world. Both casts feed the same kind of callback, which records the set of objects hit
 * and the nearest one.
 */
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Install.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayScan.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {

// Every object the narrowphase reports a hit on, and the closest hit.
struct EveryHit : btCollisionWorld::RayResultCallback {
    std::set<const btCollisionObject*> hit;
    const btCollisionObject* closest = nullptr;
    // Ray fractions run from 0 to 1, so starting at 2 lets the first hit become the closest, even
    // one at the very end of the ray.
    btScalar closestFraction = 2;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
        hit.insert(r.m_collisionObject);
        if (r.m_hitFraction < closestFraction) {
            closestFraction = r.m_hitFraction;
            closest = r.m_collisionObject;
        }
        // The base class's fraction is returned unchanged, so a hit does not shorten the ray and
        // objects behind it are still reported. Returning the hit fraction would make the sets
        // depend on visiting order.
        return m_closestHitFraction;
    }
};

class RayScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        InstallPhysics();
    }
    void TearDown() override { Engine::Reset(); }

    static GameObject* Box(Vector3 pos, Vector3 size, float yaw = 0, bool trigger = false) {
        GameObject* go = GameObject::New("Box");
        go->transform()->SetPosition(pos);
        go->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
        auto* c = go->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return go;
    }

    // Casts the same rays through the scan and through Bullet's own ray test
    // and expects the same objects hit and the same closest hit.
    static void ExpectSameAsBullet(std::mt19937& rng, int rays) {
        PhysicsWorld* w = PhysicsWorld::Get();
        // One flush before the loop is enough, since nothing changes the world while the rays are
        // cast and both casts see the same state.
        w->Flush();
        std::uniform_real_distribution<float> pos(-30.0f, 30.0f), height(-0.5f, 3.0f), len(0.5f, 20.0f);
        int hits = 0;
        for (int i = 0; i < rays; ++i) {
            const btVector3 from(pos(rng), height(rng), pos(rng));
            btVector3 dir(pos(rng), pos(rng) * 0.3f, pos(rng));
            if (i % 5 == 0) dir = btVector3(0, -1, 0);  // wheel-like, straight down
            const btVector3 to = from + dir.normalized() * len(rng);
            EveryHit ours, bullet;
            physics_detail::RayTest(*w, from, to, ours);
            w->bulletWorld()->rayTest(from, to, bullet);
            ASSERT_EQ(ours.hit, bullet.hit) << "ray " << i;
            ASSERT_EQ(ours.closest, bullet.closest) << "ray " << i;
            // The fractions are compared exactly, without a tolerance, so the scan must reach the
            // same floating-point result as Bullet.
            ASSERT_EQ(ours.closestFraction, bullet.closestFraction) << "ray " << i;
            hits += ours.closest ? 1 : 0;
        }
        // Guards against an empty pass: two casts that both find nothing would satisfy the
        // comparisons above.
        EXPECT_GT(hits, 0);
    }
};

TEST_F(RayScanTest, FindsWhatBulletsRayTestFindsAsTheWorldChanges) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-28.0f, 28.0f), size(0.2f, 4.0f), yaw(0.0f, 90.0f);
    // The top of the ground is at y = -0.5 + 1 / 2 = 0, and it spans -30 to 30 in X and Z, the
    // range the ray origins are drawn from.
    Box({0, -0.5f, 0}, {60, 1, 60});
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 90; ++i)
        boxes.push_back(Box({pos(rng), size(rng) * 0.5f, pos(rng)}, {size(rng), size(rng), size(rng)}, yaw(rng), i % 9 == 0));
    GameObject* crate = Box({2, 3, 2}, {1, 1, 1});
    crate->AddComponent<Rigidbody>();
    GameObject* ball = GameObject::New("Ball");
    ball->transform()->SetPosition({-3, 4, 1});
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    ball->AddComponent<Rigidbody>();
    Engine::Frame(Time::fixedDeltaTime);
    ExpectSameAsBullet(rng, 3000);

    // Statics moved across the lot, the world's objects the same.
    boxes[4]->transform()->SetPosition({1, 0.5f, 1});
    boxes[5]->transform()->SetPosition({-25, 1.5f, 25});
    Engine::Frame(Time::fixedDeltaTime);
    ExpectSameAsBullet(rng, 3000);

    // Statics rescaled, removed and added between queries; the bodies fall.
    boxes[7]->transform()->SetLocalScale({3, 1, 3});
    // The pointer stays in the vector after this, so the clean-up loop at the end has to skip
    // index 11 to avoid destroying it twice.
    Engine::Destroy(boxes[11]);
    Box({-1, 0.5f, -1}, {2, 1, 2});
    for (int i = 0; i < 10; ++i) Engine::Frame(Time::fixedDeltaTime);
    ExpectSameAsBullet(rng, 3000);

    // One static left alone in the world, then none.
    for (GameObject* b : boxes)
        if (b != boxes[11]) Engine::Destroy(b);
    Engine::Frame(Time::fixedDeltaTime);
    // The ground and the box added later were not put in the vector, so they outlive the loop, and
    // rays can still meet the hit count check.
    ExpectSameAsBullet(rng, 500);
}

}  // namespace
