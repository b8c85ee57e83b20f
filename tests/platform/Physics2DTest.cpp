/*
 * Checks 2D physics as game code sees it: the messages that colliders send, and the point and ray
 * queries. Scenes are built from boxes and circles, and time moves in frames of exactly one fixed
 * step, so the tests can work out which step a contact begins or ends in. A recorder component
 * turns each message it hears into a line of text, which the tests then count. The engine is reset
 * and physics installed before every test, and the engine is reset again after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Install.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

using namespace platform;

namespace {

struct Recorder2D : Behaviour {
    std::vector<std::string> log;
    // The collisions are kept whole as well as logged by name, so that a test can look at contacts
    // and velocities after the run.
    std::vector<Collision2D> enters;
    void OnTriggerEnter2D(Collider2D* o) override { log.push_back("TriggerEnter " + o->gameObject()->name); }
    void OnTriggerStay2D(Collider2D* o) override { log.push_back("TriggerStay " + o->gameObject()->name); }
    void OnTriggerExit2D(Collider2D* o) override { log.push_back("TriggerExit " + o->gameObject()->name); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        log.push_back("CollisionEnter " + c.collider->gameObject()->name);
        enters.push_back(c);
    }
    void OnCollisionExit2D(const Collision2D& c) override { log.push_back("CollisionExit " + c.collider->gameObject()->name); }
    // Compares whole lines, so both the message and the other object's name must match.
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
};

class Physics2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        InstallPhysics();
    }
    void TearDown() override { Engine::Reset(); }
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::Frame(Time::fixedDeltaTime);
    }
    static GameObject* Box(const std::string& name, Vector3 pos, Vector2 size, bool trigger = false) {
        GameObject* go = GameObject::New(name);
        go->transform()->SetPosition(pos);
        auto* c = go->AddComponent<BoxCollider2D>();
        // The size goes on the collider and the scale is left alone, so these numbers are the
        // box's size in the world.
        c->size = size;
        c->isTrigger = trigger;
        return go;
    }
};

TEST_F(Physics2DTest, KinematicBodyThroughStaticTriggerEntersStaysAndExits) {
    GameObject* gate = Box("Gate", {0, 0, 0}, {1, 1}, true);
    auto* gateLog = gate->AddComponent<Recorder2D>();
    // Starting at -3.1 with steps of 0.2 puts the block at -1.1 and then -0.9, never exactly on
    // the edge at -1, where rounding would decide. It enters in step 11 and is out in step 21, at
    // 1.1.
    GameObject* block = Box("Block", {-3.1f, 0, 0}, {1, 1});
    auto* rb = block->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    rb->SetVelocity({10, 0});
    auto* blockLog = block->AddComponent<Recorder2D>();
    // Two static colliders overlapping each other never report anything.
    GameObject* wall = Box("Wall", {0, 0.2f, 0}, {1, 1});
    auto* wallLog = wall->AddComponent<Recorder2D>();
    Step(60);
    EXPECT_EQ(gateLog->Count("TriggerEnter Block"), 1);
    EXPECT_EQ(gateLog->Count("TriggerExit Block"), 1);
    // Overlap while |x| < 1: at 0.2 per step that is x = -0.9 .. 0.9, ten steps.
    EXPECT_EQ(gateLog->Count("TriggerStay Block"), 9);
    EXPECT_EQ(blockLog->Count("TriggerEnter Gate"), 1);
    EXPECT_EQ(blockLog->Count("TriggerExit Gate"), 1);
    // One enter, nine stays and one exit make 11, so the overlapping wall has added nothing to the
    // gate's log.
    EXPECT_EQ(gateLog->log.size(), 11u);
    // A kinematic body does not collide with static solids.
    EXPECT_TRUE(wallLog->log.empty());
    // Sixty steps of 0.2 from -3.1 end at 8.9, so neither the gate nor the wall held the block
    // back.
    EXPECT_NEAR(rb->position().x, 8.9f, 1e-3f);
}

TEST_F(Physics2DTest, DynamicBodyLandsOnTheGroundAndStaysThere) {
    Box("Ground", {0, -0.5f, 0}, {10, 1});
    GameObject* crate = Box("Crate", {0, 2, 0}, {1, 1});
    auto* rb = crate->AddComponent<Rigidbody2D>();
    auto* log = crate->AddComponent<Recorder2D>();
    Step(120);
    // The ground's top is at y = 0 and the crate is 1 high, so its centre comes to rest at 0.5.
    EXPECT_NEAR(rb->position().y, 0.5f, 0.01f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.25f);
    ASSERT_EQ(log->Count("CollisionEnter Ground"), 1);
    EXPECT_EQ(log->Count("CollisionExit Ground"), 0);
    // The reference points into the recorder's vector and holds because no further step runs that
    // could add to it.
    const Collision2D& c = log->enters[0];
    // In a message, otherRigidbody is the receiver's own body and rigidbody is that of the object
    // it hit, which is null for the bare ground collider.
    EXPECT_EQ(c.otherRigidbody, rb);
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_EQ(c.contactCount(), 1);
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-4f);  // away from the ground
    // The velocity is the other side's minus the receiver's. The crate falls, so its own y is
    // negative and the difference is positive.
    EXPECT_GT(c.relativeVelocity.y, 1.0f);             // the ground came up at it
}

TEST_F(Physics2DTest, OverlapPointFindsShapesUnderThePoint) {
    GameObject* diamond = Box("Diamond", {0, 0, 1}, {2, 2});
    // Turned by 45 degrees, the box reaches 1.41 along each axis but only as far as |x| + |y| =
    // 1.41 between them. So (0, 1.3) is inside, and (0.9, 0.9), with a sum of 1.8, is outside.
    diamond->transform()->SetEulerAngles({0, 0, 45});
    GameObject* coin = GameObject::New("Coin");
    coin->transform()->SetPosition({3, 0, 0});
    coin->AddComponent<CircleCollider2D>()->radius = 0.5f;
    GameObject* front = Box("Front", {0, 0, -1}, {0.5f, 0.5f});
    GameObject* hidden = Box("Hidden", {3, 3, 0}, {1, 1});
    hidden->layer = 2;
    struct Case {
        Vector2 point;
        const char* found;
    };
    const Case cases[] = {
        {{0, 0}, "Front"},      // lowest Z wins
        {{0, 1.3f}, "Diamond"},  // inside the turned box, outside its unturned square
        {{0.9f, 0.9f}, ""},      // inside the unturned square, outside the turned box
        {{3.4f, 0}, "Coin"},
        {{3.4f, 0.4f}, ""},      // in the circle's square, not the circle
        {{3, 3}, ""},            // layer 2 is left out by default
    };
    for (const Case& k : cases) {
        // A miss gives null, which the table writes as an empty name.
        Collider2D* c = Physics2D::OverlapPoint(k.point);
        EXPECT_EQ(c ? c->gameObject()->name : "", k.found) << k.point.x << "," << k.point.y;
    }
    EXPECT_EQ(Physics2D::OverlapPoint({3, 3}, 1 << 2), hidden->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 2u);
    front->GetComponent<Collider2D>()->isTrigger = true;
    // Front has just become a trigger, so with this setting the query passes over it and finds the
    // diamond behind.
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), diamond->GetComponent<Collider2D>());
}

TEST_F(Physics2DTest, RaycastReturnsTheNearestHitWithItsNormal) {
    Box("Near", {3, 0, 0}, {1, 1});
    GameObject* ball = GameObject::New("Ball");
    ball->transform()->SetPosition({6, 0, 0});
    ball->AddComponent<CircleCollider2D>();
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "Near");
    // The box is 1 wide around x = 3, so its near face is at 2.5. That is also why the ray of
    // length 2 further down misses.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    // Starts beyond the far face of the first box at 3.5, so the ball is next in line.
    hit = Physics2D::Raycast({4.5f, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "Ball");
    EXPECT_NEAR(hit.point.x, 5.5f, 1e-5f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.0f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));
    // From inside: hit at once, unless queries are told not to start in colliders.
    hit = Physics2D::Raycast({3, 0}, {1, 0});
    EXPECT_EQ(hit.distance, 0.0f);
    // The ray from x = 3 now ignores the box it starts in and goes on to the ball. The RaycastAll
    // below starts outside both shapes, so it still finds the two.
    Physics2D::queriesStartInColliders = false;
    EXPECT_EQ(Physics2D::Raycast({3, 0}, {1, 0}).collider->gameObject()->name, "Ball");
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}).size(), 2u);
}

// Exit means that a collider moved out. One that is disabled or ignored while inside goes without
// a message, and a game that counts enters against exits has to allow for that.
TEST_F(Physics2DTest, DisabledColliderInsideATriggerSendsNoExit) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4}, true);
    auto* log = zone->AddComponent<Recorder2D>();
    GameObject* piece = Box("Piece", {0, 0, 0}, {1, 1});
    piece->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    Step(2);
    ASSERT_EQ(log->Count("TriggerEnter Piece"), 1);
    piece->GetComponent<Collider2D>()->SetEnabled(false);
    Step(2);
    EXPECT_EQ(log->Count("TriggerExit Piece"), 0);
    piece->GetComponent<Collider2D>()->SetEnabled(true);
    Step();
    // The piece never moved, yet it counts as a new arrival once its collider is back.
    EXPECT_EQ(log->Count("TriggerEnter Piece"), 2);
    // An ignored pair is dropped silently and stays apart.
    Physics2D::IgnoreCollision(zone->GetComponent<Collider2D>(), piece->GetComponent<Collider2D>());
    Step(2);
    EXPECT_EQ(log->Count("TriggerExit Piece"), 0);
    EXPECT_EQ(log->Count("TriggerEnter Piece"), 2);
}

}  // namespace
