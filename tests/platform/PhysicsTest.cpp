/*
 * Checks the 3D physics layer that runs on Bullet: messages between colliders, bodies and their
 * settings, scene queries, and resets or rebuilds of the world. Most tests place boxes and bodies,
 * advance in frames of one fixed step, and then compare poses or the lines that a recorder
 * component has logged. Speeds, sizes and step counts are chosen so that the moment of contact can
 * be worked out by hand. Every test starts from a reset engine with physics installed, and some
 * reset it again between the rounds of a loop.
 */
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Install.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/vehiclekit/VehicleRaycaster.h"

using namespace platform;

namespace {

// Writes down every physics message its object hears, one line each.
struct Recorder : Behaviour {
    std::vector<std::string> log;
    // Holds the full collisions next to the log, for tests that check contact points, normals and
    // velocities.
    std::vector<Collision> enters;
    void OnTriggerEnter(Collider* o) override { log.push_back("TriggerEnter " + o->gameObject()->name); }
    void OnTriggerStay(Collider* o) override { log.push_back("TriggerStay " + o->gameObject()->name); }
    void OnTriggerExit(Collider* o) override { log.push_back("TriggerExit " + o->gameObject()->name); }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back("CollisionEnter " + c.collider->gameObject()->name);
        enters.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override { log.push_back("CollisionExit " + c.collider->gameObject()->name); }
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    // Searching backwards from position 0 matches only at the start of a line, so this counts one
    // kind of message whatever the other object is called.
    int CountPrefix(const std::string& prefix) const {
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
};

// The engine is global, so it is reset on both sides of a test. Physics is installed after the
// first reset.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        InstallPhysics();
    }
    void TearDown() override { Engine::Reset(); }

    // One frame of exactly one fixed step.
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::Frame(Time::fixedDeltaTime);
    }

    // The size is set on the collider and the scale stays as it is. The position is in world
    // space, so a box that is to be a child is placed first and parented afterwards.
    static GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, bool trigger = false, int layer = 0) {
        GameObject* go = GameObject::New(name);
        go->layer = layer;
        go->transform()->SetPosition(pos);
        auto* c = go->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return go;
    }

    // Both flags are set before any step has run, so a kinematic body never falls for even one
    // step.
    static Rigidbody* Body(GameObject* go, bool kinematic = false, bool gravity = true) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        rb->useGravity = gravity;
        return rb;
    }
};

TEST_F(PhysicsTest, KinematicBodyThroughStaticTriggerEntersStaysAndExitsOnBothSides) {
    GameObject* sensor = Box("Sensor", {0, 0, 0}, {2, 2, 2}, true);
    auto* sensorLog = sensor->AddComponent<Recorder>();
    // The start is chosen so that the car is never exactly at the edge, 1.5 from the centre, where
    // rounding would decide whether it overlaps.
    GameObject* car = Box("Car", {-4.75f, 0, 0}, {1, 1, 1});
    Body(car, true);
    auto* carLog = car->AddComponent<Recorder>();

    // Overlap while |x| < 1.5: steps 6 to 11 put the car at x = -1.25 .. 1.25.
    std::vector<std::string> perStep;
    // Each round moves the car by its transform, steps once and notes the newest line, or a dash
    // if none came. In round i the car is at -4.25 + 0.5 i: -1.75 in round 5, -1.25 in round 6 and
    // 1.75 in round 12.
    for (int i = 0; i < 14; ++i) {
        car->transform()->SetPosition(car->transform()->position() + Vector3(0.5f, 0, 0));
        const size_t before = sensorLog->log.size();
        Step();
        perStep.push_back(sensorLog->log.size() > before ? sensorLog->log.back() : "-");
    }
    const std::vector<std::string> expected = {"-", "-", "-", "-", "-", "-",
                                               "TriggerEnter Car", "TriggerStay Car", "TriggerStay Car",
                                               "TriggerStay Car", "TriggerStay Car", "TriggerStay Car",
                                               "TriggerExit Car", "-"};
    EXPECT_EQ(perStep, expected);
    EXPECT_EQ(carLog->Count("TriggerEnter Sensor"), 1);
    // The six overlapping steps are one enter and five stays, and the car hears as many as the
    // sensor.
    EXPECT_EQ(carLog->Count("TriggerStay Sensor"), 5);
    EXPECT_EQ(carLog->Count("TriggerExit Sensor"), 1);
}

// Handlers inherited from a base, and a type with only one of them.
struct InheritedRecorder : Recorder {};
struct EnterCounter : Behaviour {
    int enters = 0;
    void OnTriggerEnter(Collider*) override { ++enters; }
};

TEST_F(PhysicsTest, MessagesReachInheritedHandlersAndOnlyTheHandlersATypeHas) {
    GameObject* sensor = Box("Sensor", {0, 0, 0}, {2, 2, 2}, true);
    auto* inherited = sensor->AddComponent<InheritedRecorder>();
    auto* counter = sensor->AddComponent<EnterCounter>();
    // The car overlaps the sensor from the start, so three steps give one enter and two stays. The
    // jump to x = -6 then brings the exit.
    GameObject* car = Box("Car", {-1.0f, 0, 0}, {1, 1, 1});
    Body(car, true);
    Step(3);
    car->transform()->SetPosition({-6, 0, 0});
    Step(2);
    EXPECT_EQ(inherited->Count("TriggerEnter Car"), 1);
    EXPECT_EQ(inherited->Count("TriggerStay Car"), 2);
    EXPECT_EQ(inherited->Count("TriggerExit Car"), 1);
    EXPECT_EQ(counter->enters, 1);
    // The mask has bits only for handlers the type really overrides, so a type without a stay
    // handler shows none here.
    EXPECT_EQ(counter->overrides() & (kHearsTriggerStay | kHearsCollisionEnter), 0u);
}

// Pairs are tracked by collider and not by body, so a vehicle made of three colliders sends three
// enters and three exits. Code that wants one event per vehicle has to count them itself.
TEST_F(PhysicsTest, TriggerGetsOneEnterAndExitPerChildColliderOfACompoundBody) {
    GameObject* sensor = Box("Corner", {5, 0, 0}, {6, 2, 6}, true);
    auto* sensorLog = sensor->AddComponent<Recorder>();
    GameObject* vehicle = GameObject::New("Vehicle");
    // The body exists before the parts do, so colliders that are parented to it later must still
    // join it.
    Rigidbody* rb = Body(vehicle, false, false);
    auto* vehicleLog = vehicle->AddComponent<Recorder>();
    for (int i = 0; i < 3; ++i) {
        GameObject* part = Box("Part" + std::to_string(i), {static_cast<float>(i) - 1.0f, 0, 0}, {0.8f, 0.8f, 0.8f});
        part->transform()->SetParent(vehicle->transform());
    }
    // The sensor ends at x = 8 and the rearmost part reaches 1.4 behind the body, so the body has
    // to pass 9.4 before the last exit. At 10 m/s the 150 steps are time enough.
    rb->SetVelocity({10, 0, 0});
    Step(150);  // through the sensor and out the far side

    for (int i = 0; i < 3; ++i) {
        const std::string part = "Part" + std::to_string(i);
        EXPECT_EQ(sensorLog->Count("TriggerEnter " + part), 1) << part;
        EXPECT_EQ(sensorLog->Count("TriggerExit " + part), 1) << part;
    }
    // The body's object hears its children's triggers too.
    EXPECT_EQ(vehicleLog->Count("TriggerEnter Corner"), 3);
    EXPECT_EQ(vehicleLog->Count("TriggerExit Corner"), 3);
    EXPECT_GT(rb->position().x, 12.0f);
    // The transform must be where the body is after the steps, not only the body itself.
    EXPECT_NEAR(vehicle->transform()->position().x, rb->position().x, 1e-5f);
}

TEST_F(PhysicsTest, CollisionWithAWallReportsItsContactPointsToBothSides) {
    GameObject* wall = Box("Wall", {5, 0, 0}, {1, 4, 4});
    auto* wallLog = wall->AddComponent<Recorder>();
    GameObject* ball = GameObject::New("Ball");
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    Rigidbody* rb = Body(ball, false, false);
    auto* ballLog = ball->AddComponent<Recorder>();
    rb->SetVelocity({10, 0, 0});
    Step(60);

    ASSERT_EQ(ballLog->enters.size(), 1u);
    const Collision& c = ballLog->enters[0];
    EXPECT_EQ(c.gameObject, wall);
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GT(c.contactCount(), 0);
    for (const ContactPoint& p : c.contacts) {
        // Zero or less means that the surfaces touch or overlap.
        EXPECT_LE(p.separation, 0.0f);
        // The wall is 1 thick around x = 5, so its near face is at 4.5.
        EXPECT_NEAR(p.point.x, 4.5f, 0.1f);
        EXPECT_NEAR(p.normal.x, -1.0f, 1e-3f);  // away from the wall, towards the ball
        EXPECT_EQ(p.thisCollider, ball->GetComponent<Collider>());
        EXPECT_EQ(p.otherCollider, wall->GetComponent<Collider>());
    }
    // The wall's velocity minus the ball's, from before the impact. Read after the contact was
    // solved, it would no longer show the full 10 m/s.
    EXPECT_NEAR(c.relativeVelocity.x, -10.0f, 1e-3f);
    ASSERT_EQ(wallLog->enters.size(), 1u);
    EXPECT_EQ(wallLog->enters[0].rigidbody, rb);
    // The wall gets the same contact seen from its side, with the normal turned round.
    EXPECT_NEAR(wallLog->enters[0].contacts[0].normal.x, 1.0f, 1e-3f);
    EXPECT_LT(rb->position().x, 4.6f);  // stopped at the wall

    // Moving the ball away must give one exit on each side and no second enter.
    rb->SetVelocity({-5, 0, 0});
    Step(10);
    EXPECT_EQ(ballLog->Count("CollisionExit Wall"), 1);
    EXPECT_EQ(wallLog->Count("CollisionExit Ball"), 1);
    EXPECT_EQ(ballLog->enters.size(), 1u);
}

TEST_F(PhysicsTest, KinematicBodyAgainstStaticColliderHearsNothing) {
    Box("Wall", {0, 0, 0}, {1, 1, 1});
    // The two boxes overlap by half from the start, so the silence is not for want of contact:
    // neither of them is a dynamic body.
    GameObject* mover = Box("Mover", {0.5f, 0, 0}, {1, 1, 1});
    Body(mover, true);
    auto* log = mover->AddComponent<Recorder>();
    Step(5);
    EXPECT_TRUE(log->log.empty());
}

TEST_F(PhysicsTest, RaycastsHitOnlyTheLayersOfTheirMask) {
    // Names are given to the layers so that GetMask can be compared with the plain bit masks in
    // the table.
    LayerMask::SetLayerName(9, "Car");
    LayerMask::SetLayerName(10, "Road");
    Box("L0", {2, 0, 0}, {1, 1, 1}, false, 0);
    Box("L9", {4, 0, 0}, {1, 1, 1}, false, 9);
    Box("L10", {6, 0, 0}, {1, 1, 1}, false, 10);
    Box("IgnoreRay", {1, 0, 0}, {0.5f, 1, 1}, false, 2);
    struct Case {
        int mask;
        const char* hit;  // "" for none
        float distance;
    };
    // A mask has one bit per layer: 512 is 1 << 9 and 1024 is 1 << 10. Distances run to the near
    // face, so the box at x = 4 is hit at 3.5, and the box at x = 1, only 0.5 wide, at 0.75.
    const Case cases[] = {
        {512, "L9", 3.5f},
        {1024, "L10", 5.5f},
        {512 | 1024, "L9", 3.5f},
        {LayerMask::GetMask("Car", "Road"), "L9", 3.5f},
        {Physics::DefaultRaycastLayers, "L0", 1.5f},  // layer 2 is left out
        {1 << 2, "IgnoreRay", 0.75f},
        {1 << 11, "", 0},
    };
    for (const Case& k : cases) {
        RaycastHit hit;
        const bool got = Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 25.0f, k.mask);
        ASSERT_EQ(got, std::string(k.hit) != "") << k.mask;
        // After a miss there is no collider to look at, so the checks below would read through a
        // null pointer.
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject()->name, k.hit) << k.mask;
        EXPECT_NEAR(hit.distance, k.distance, 1e-4f) << k.mask;
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
        EXPECT_EQ(hit.transform, hit.collider->transform());
    }
    // The near face of the box is at 3.5, just out of reach of a ray of length 3.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 3.0f, 512));  // out of reach
    EXPECT_FALSE(Physics::Raycast({4, 0, 0}, {1, 0, 0}, 0.4f, 512));  // starts inside, leaves no hit
}

// The trigger stands in front of the solid box, so the name of the first hit tells whether
// triggers were counted. An explicit Ignore or Collide wins over queriesHitTriggers, which decides
// only when the query does not say.
TEST_F(PhysicsTest, TriggersAreHitUnlessTheQueryOrTheSettingSaysOtherwise) {
    Box("Zone", {2, 0, 0}, {1, 1, 1}, true);
    Box("Solid", {4, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 25.0f));
    EXPECT_EQ(hit.collider->gameObject()->name, "Zone");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 25.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name, "Solid");
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 25.0f));
    EXPECT_EQ(hit.collider->gameObject()->name, "Solid");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 25.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->gameObject()->name, "Zone");

    const std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 25.0f, Physics::DefaultRaycastLayers,
                                                            QueryTriggerInteraction::Collide);
    ASSERT_EQ(all.size(), 2u);
    // The list is in order of distance, nearest first.
    EXPECT_EQ(all[0].collider->gameObject()->name, "Zone");
    EXPECT_EQ(all[1].collider->gameObject()->name, "Solid");
}

TEST_F(PhysicsTest, IgnoredPairsAndLayersPassThrough) {
    enum class How { Pair, Layers, None };
    for (How how : {How::Pair, How::Layers, How::None}) {
        // Each round needs a fresh engine, since the last one expects a collision and must not
        // inherit the ignored pair or layers. Physics needs no second install after this reset.
        Engine::Reset();
        GameObject* wall = Box("Wall", {3, 0, 0}, {1, 4, 4}, false, 8);
        GameObject* ball = GameObject::New("Ball");
        ball->layer = 9;
        auto* sphere = ball->AddComponent<SphereCollider>();
        Rigidbody* rb = Body(ball, false, false);
        auto* log = ball->AddComponent<Recorder>();
        if (how == How::Pair) Physics::IgnoreCollision(sphere, wall->GetComponent<Collider>());
        if (how == How::Layers) Physics::IgnoreLayerCollision(8, 9);
        rb->SetVelocity({10, 0, 0});
        Step(50);
        if (how == How::None) {
            // The wall's near face is at x = 2.5, so the ball's centre has to stay about there or
            // short of it.
            EXPECT_LT(rb->position().x, 2.6f);
            EXPECT_EQ(log->CountPrefix("CollisionEnter"), 1);
        } else {
            // Fifty steps at 10 m/s are about 10 m, which takes the ball well past the wall.
            EXPECT_GT(rb->position().x, 8.0f) << static_cast<int>(how);
            EXPECT_TRUE(log->log.empty()) << static_cast<int>(how);
        }
    }
}

// Ignoring a pair makes the engine forget its contact without a message. When the pair is allowed
// again, the overlap counts as new and sends a second enter.
TEST_F(PhysicsTest, IgnoringAPairInContactDropsItWithoutExitAndUnignoringRestoresContact) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* log = zone->AddComponent<Recorder>();
    GameObject* car = Box("Car", {0, 0, 0}, {1, 1, 1});
    Body(car, true);
    Step(2);
    ASSERT_EQ(log->Count("TriggerEnter Car"), 1);
    Physics::IgnoreCollision(zone->GetComponent<Collider>(), car->GetComponent<Collider>());
    EXPECT_TRUE(Physics::GetIgnoreCollision(zone->GetComponent<Collider>(), car->GetComponent<Collider>()));
    Step(3);
    EXPECT_EQ(log->Count("TriggerExit Car"), 0);
    // The one stay comes from the second of the first two steps; the three steps after the call
    // add none.
    EXPECT_EQ(log->Count("TriggerStay Car"), 1);
    Physics::IgnoreCollision(zone->GetComponent<Collider>(), car->GetComponent<Collider>(), false);
    Step();
    EXPECT_EQ(log->Count("TriggerEnter Car"), 2);
}

TEST_F(PhysicsTest, FrozenPositionAxesHoldAgainstAPush) {
    GameObject* box = Box("Crate", {0, 5, 0}, {1, 1, 1});
    Rigidbody* rb = Body(box);
    // The two flags are combined: X and all rotation are held, while Y and Z stay free.
    rb->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
    // A kinematic pusher sweeping through along X, plus a shove.
    GameObject* pusher = Box("Pusher", {-3, 5, 0}, {1, 3, 3});
    Rigidbody* push = Body(pusher, true);
    Step();
    rb->AddForce({50, 0, 20}, ForceMode::Impulse);
    // Thirty moves of 0.2 carry the pusher from x = -3 to 3, right through the crate at x = 0.
    for (int i = 0; i < 30; ++i) {
        push->MovePosition(push->position() + Vector3(0.2f, 0, 0));
        Step();
    }
    // Exactly zero, not nearly: a frozen axis must not drift by even a rounding error, in the body
    // or in the transform.
    EXPECT_EQ(rb->position().x, 0.0f);
    EXPECT_EQ(box->transform()->position().x, 0.0f);
    EXPECT_GT(rb->position().z, 5.0f);    // the free axes still move
    EXPECT_LT(rb->position().y, 4.0f);    // and gravity still acts
    EXPECT_LT(Quaternion::Angle(rb->rotation(), Quaternion::identity()), 1e-3f);

    // The constraints change while the body is falling, so the new freeze has to stop the fall and
    // hold the height reached so far.
    rb->constraints = RigidbodyConstraints::FreezePositionY;
    const float y = rb->position().y;
    Step(20);
    EXPECT_EQ(rb->position().y, y);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityByMassAndStep) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step of force 4 on mass 2
    };
    const float dt = Time::fixedDeltaTime;
    // With a step of 0.02 s these are 0.04, 0.08, 2 and 4. Force and Impulse are divided by the
    // mass, and only Force and Acceleration are multiplied by the step.
    const Case cases[] = {{ForceMode::Force, 4.0f / 2.0f * dt},
                          {ForceMode::Acceleration, 4.0f * dt},
                          {ForceMode::Impulse, 4.0f / 2.0f},
                          {ForceMode::VelocityChange, 4.0f}};
    for (const Case& k : cases) {
        // A new engine for each mode, so that speed from the one before does not add up.
        Engine::Reset();
        GameObject* go = Box("Body", {0, 0, 0}, {1, 1, 1});
        Rigidbody* rb = Body(go, false, false);
        rb->mass = 2.0f;
        Step();
        rb->AddForce({4, 0, 0}, k.mode);
        Step();
        EXPECT_NEAR(rb->velocity().x, k.expected, 1e-4f) << static_cast<int>(k.mode);
    }
}

TEST_F(PhysicsTest, DynamicBodyFallsAndComesToRestOnTheGround) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody* rb = Body(crate);
    auto* log = crate->AddComponent<Recorder>();
    Step(10);
    EXPECT_LT(crate->transform()->position().y, 3.0f);
    EXPECT_LT(rb->velocity().y, -1.0f);
    Step(150);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 0.05f);
    // A body at rest keeps its contact for the whole run. Small movements in it must not turn into
    // new enters or exits.
    EXPECT_EQ(log->Count("CollisionEnter Ground"), 1);
    EXPECT_EQ(log->Count("CollisionExit Ground"), 0);
}

TEST_F(PhysicsTest, SwitchingToKinematicHoldsTheBodyAndBackLetsItFall) {
    GameObject* crate = Box("Crate", {0, 10, 0}, {1, 1, 1});
    Rigidbody* rb = Body(crate);
    Step(5);
    rb->isKinematic = true;
    // One step passes before the height is noted, so that the switch has taken effect.
    Step();
    const float held = crate->transform()->position().y;
    Step(10);
    // Exact, because a kinematic body that nobody moves must not shift at all.
    EXPECT_EQ(crate->transform()->position().y, held);
    rb->isKinematic = false;
    Step(10);
    EXPECT_LT(crate->transform()->position().y, held - 0.1f);
}

TEST_F(PhysicsTest, ColliderLeavingATriggerByDisableOrDestroySendsNoExit) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto* log = zone->AddComponent<Recorder>();
    GameObject* a = Box("A", {-1, 0, 0}, {1, 1, 1});
    GameObject* b = Box("B", {1, 0, 0}, {1, 1, 1});
    GameObject* c = Box("C", {0, 1, 0}, {1, 1, 1});
    // The bodies are kinematic, so the three boxes stay where they are inside the zone and nothing
    // leaves by moving.
    for (GameObject* go : {a, b, c}) Body(go, true);
    Step();
    ASSERT_EQ(log->CountPrefix("TriggerEnter"), 3);
    a->GetComponent<Collider>()->SetEnabled(false);
    Destroy(b);
    Step(3);
    EXPECT_EQ(log->CountPrefix("TriggerExit"), 0);
    // C is untouched and goes on being reported for all three steps, which shows that the zone
    // still works while A and B are gone without an exit.
    EXPECT_EQ(log->Count("TriggerStay C"), 3);
    EXPECT_EQ(log->Count("TriggerStay A"), 0);
    // Re-enabled inside, it enters again.
    a->GetComponent<Collider>()->SetEnabled(true);
    Step();
    // Its first enter was before it was disabled, and this is the second.
    EXPECT_EQ(log->Count("TriggerEnter A"), 2);
}

TEST_F(PhysicsTest, MovedStaticColliderIsFoundWhereItWentAfterTheNextStep) {
    GameObject* post = Box("Post", {3, 0, 0}, {1, 1, 1});
    // A collider can be found before any step has run. A later move of its transform is checked
    // only after a step.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 25.0f));
    post->transform()->SetPosition({0, 0, 8});
    Step();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 25.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 25.0f));
    // The post is 1 deep around z = 8, so its near face is at 7.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    // A scaled collider is rebuilt at its new size.
    post->transform()->SetLocalScale({1, 1, 4});
    Step();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 25.0f));
    // Scaled by 4 it reaches 2 to each side of z = 8, which puts the near face at 6.
    EXPECT_NEAR(hit.distance, 6.0f, 1e-4f);
}

// The result follows the order in which the objects were made, not their distance, so equal scenes
// give equal lists. Triggers and all layers count unless the arguments narrow the search.
TEST_F(PhysicsTest, OverlapSphereFindsTouchingCollidersInIdOrder) {
    GameObject* near = Box("Near", {1, 0, 0}, {1, 1, 1});
    // The zone's underside is at y = 0.7, within the sphere's radius of 1.
    GameObject* zone = Box("Zone", {0, 1.2f, 0}, {1, 1, 1}, true);
    Box("Far", {5, 0, 0}, {1, 1, 1});
    GameObject* other = Box("OtherLayer", {-1, 0, 0}, {1, 1, 1}, false, 9);
    std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 0}, 1.0f);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->gameObject(), near);
    EXPECT_EQ(found[1]->gameObject(), zone);
    EXPECT_EQ(found[2]->gameObject(), other);
    // The mask takes out layer 9 and Ignore takes out the zone, so only the first box is left.
    found = Physics::OverlapSphere({0, 0, 0}, 1.0f, ~(1 << 9), QueryTriggerInteraction::Ignore);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), near);
}

// A wheel ray begins inside its own car and has to find the road, so it must pass over the car's
// colliders and any trigger zone on the way.
TEST_F(PhysicsTest, WheelRaysSkipTriggersAndTheirOwnBody) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Box("Zone", {0, 0.25f, 0}, {4, 0.5f, 4}, true);
    GameObject* car = Box("Car", {0, 1, 0}, {2, 1, 4});
    Rigidbody* rb = Body(car, true);
    Step();
    VehicleRaycaster wheels(rb);
    btVehicleRaycaster::btVehicleRaycasterResult result;
    // From inside the chassis, straight down: through the trigger's top at
    // y = 0.5 to the ground's at 0.
    void* ground = wheels.castRay(btVector3(0, 1, 0), btVector3(0, -2, 0), result);
    // Bullet's raycaster returns a pointer to what was hit and null for a miss.
    ASSERT_NE(ground, nullptr);
    EXPECT_NEAR(result.m_hitPointInWorld.y(), 0.0f, 1e-4f);
    // The ray runs from y = 1 to y = -2, 3 m in all, and meets the ground after 1 m. Stopped by
    // the trigger's top it would give 1/6.
    EXPECT_NEAR(result.m_distFraction, 1.0f / 3.0f, 1e-4f);
    // The scene query, by contrast, stops at the trigger.
    RaycastHit hit;
    // This ray starts above the car and leaves nobody's body out, so it ends on the car's own top
    // at y = 1.5.
    ASSERT_TRUE(Physics::Raycast({0, 2, 0}, {0, -1, 0}, hit, 3.0f, ~0));
    EXPECT_EQ(hit.collider->gameObject()->name, "Car");
}

TEST_F(PhysicsTest, CompoundCentreOfMassAndBoundsFollowTheChildColliders) {
    GameObject* root = GameObject::New("Truck");
    root->transform()->SetPosition({10, 0, 0});
    // The body comes before its colliders, so the centre of mass has to be worked out again once
    // the children have joined.
    Rigidbody* rb = Body(root, false, false);
    GameObject* cab = Box("Cab", {10, 0, 2}, {1, 1, 1});
    GameObject* bed = Box("Bed", {10, 0, -1}, {1, 1, 2});
    cab->transform()->SetParent(root->transform());
    bed->transform()->SetParent(root->transform());
    Step();
    // Volumes 1 and 2 at z = 2 and z = -1: centre at 0.
    EXPECT_NEAR(rb->centerOfMass().z, 0.0f, 1e-5f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 10.0f, 1e-5f);
    const Bounds b = bed->GetComponent<Collider>()->bounds();
    // The bed is 2 long around z = -1, so it covers -2 to 0. Bounds are in world space.
    EXPECT_NEAR(b.min().z, -2.0f, 1e-4f);
    EXPECT_NEAR(b.max().z, 0.0f, 1e-4f);
    EXPECT_EQ(cab->GetComponent<Collider>()->attachedRigidbody(), rb);

    // A centre set by hand has to stay in force over the next step and not be replaced by the one
    // computed from the colliders.
    rb->SetCenterOfMass({0, -0.5f, 0});
    rb->SetAngularVelocity({0, 1, 0});
    Step();
    EXPECT_NEAR(rb->worldCenterOfMass().y, -0.5f, 1e-4f);
    // A point on the spin axis through the centre of mass does not move.
    EXPECT_NEAR(rb->GetPointVelocity(rb->worldCenterOfMass()).magnitude(), 0.0f, 1e-4f);
    // Turning at 1 rad/s about Y, a point 1 m along Z moves at 1 m/s along X.
    EXPECT_NEAR(rb->GetPointVelocity(rb->worldCenterOfMass() + Vector3(0, 0, 1)).x, 1.0f, 1e-3f);
}

// Without its body the crate stops in mid-air and becomes part of the static scene, where rays
// still find it.
TEST_F(PhysicsTest, RemovingTheRigidbodyLeavesItsCollidersStatic) {
    GameObject* crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
    Rigidbody* rb = Body(crate);
    Step(5);
    const float y = crate->transform()->position().y;
    EXPECT_LT(y, 5.0f);
    Engine::DestroyImmediate(rb);
    Step(5);
    // Exact, as nothing may move a collider that no longer has a body.
    EXPECT_EQ(crate->transform()->position().y, y);
    EXPECT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f));
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-4f);
}

TEST_F(PhysicsTest, InstantiatedBodyKeepsItsFieldsAndSimulates) {
    // The template belongs to this pointer and not to the scene. The copy is an object of its own,
    // and only the copy is simulated.
    std::unique_ptr<GameObject> prefab = GameObject::NewTemplate("Barrel");
    auto* capsule = prefab->AddComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.5f;
    // Direction 2 is the Z axis, which the bounds below confirm.
    capsule->direction = 2;
    auto* prb = prefab->AddComponent<Rigidbody>();
    prb->mass = 40.0f;
    prb->constraints = RigidbodyConstraints::FreezeRotation;
    GameObject* copy = Instantiate(prefab.get(), Vector3(0, 3, 0), Quaternion::identity());
    auto* rb = copy->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->mass, 40.0f);
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(copy->GetComponent<CapsuleCollider>()->direction, 2);
    Step(10);
    EXPECT_LT(copy->transform()->position().y, 3.0f);
    // The capsule lies along Z: 1.5 long, 0.6 across.
    const Bounds b = copy->GetComponent<Collider>()->bounds();
    // The height includes the round ends, so the capsule is 1.5 long and not 1.5 plus twice the
    // radius.
    EXPECT_NEAR(b.size().z, 1.5f, 1e-4f);
    EXPECT_NEAR(b.size().x, 0.6f, 1e-4f);
    // The type must also be found by name with its fields, so that code working through reflection
    // can reach them.
    ASSERT_NE(TypeRegistry::Find("Rigidbody"), nullptr);
    EXPECT_NE(TypeRegistry::Find("Rigidbody")->FindField("isKinematic"), nullptr);
}

TEST_F(PhysicsTest, SameRunAfterResetGivesTheSamePosesBitForBit) {
    auto run = [](int crates = 6) {
        Engine::Reset();
        Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < crates; ++i) {
            // Each crate sits 1.1 above the one before and a little to the side, so none overlap
            // at first but they strike each other as they fall. A change in the order of the
            // contacts would soon show in the poses.
            GameObject* go = Box("Crate" + std::to_string(i), {0.3f * static_cast<float>(i), 1.0f + 1.1f * static_cast<float>(i), 0.1f * static_cast<float>(i)}, {1, 1, 1});
            bodies.push_back(Body(go));
        }
        Step(120);
        std::vector<float> out;
        for (Rigidbody* rb : bodies) {
            out.push_back(rb->position().x);
            out.push_back(rb->position().y);
            out.push_back(rb->rotation().w);
        }
        return out;
    };
    const std::vector<float> first = run();
    // Comparing the vectors compares the floats exactly, so a difference in the last bit already
    // fails the test.
    EXPECT_EQ(run(), first);
    // The same Bullet world serves every run, emptied in between; a busier
    // run before leaves nothing behind.
    btDiscreteDynamicsWorld* world = PhysicsWorld::Get()->bulletWorld();
    run(60);
    EXPECT_EQ(run(), first);
    EXPECT_EQ(PhysicsWorld::Get()->bulletWorld(), world);
}

TEST_F(PhysicsTest, TriggerRidingOnABodyMovesWithItAndSeesStaticColliders) {
    GameObject* post = Box("Post", {6, 0, 0}, {1, 1, 1});
    auto* postLog = post->AddComponent<Recorder>();
    GameObject* car = Box("Car", {0, 0, 0}, {1, 1, 1});
    Rigidbody* rb = Body(car, false, false);
    auto* carLog = car->AddComponent<Recorder>();
    // The sensor is a child trigger that covers x from 1 to 3, ahead of the car's own front at
    // 0.5.
    GameObject* sensor = Box("Sensor", {2, 0, 0}, {2, 0.5f, 0.5f}, true);
    sensor->transform()->SetParent(car->transform());
    auto* sensorLog = sensor->AddComponent<Recorder>();
    rb->SetVelocity({5, 0, 0});
    // The sensor's front edge reaches the post (x = 5.5) after 2.5 m, the car's after 5 m.
    Step(30);  // 3 m
    EXPECT_EQ(sensor->GetComponent<Collider>()->attachedRigidbody(), rb);
    EXPECT_EQ(sensorLog->Count("TriggerEnter Post"), 1);
    // The car hears the trigger of its child, because that collider belongs to the car's body.
    EXPECT_EQ(carLog->Count("TriggerEnter Post"), 1);
    EXPECT_EQ(postLog->Count("TriggerEnter Sensor"), 1);
    EXPECT_EQ(carLog->CountPrefix("Collision"), 0);
    EXPECT_NEAR(rb->position().x, 3.0f, 1e-3f);  // a trigger does not push
    // After 60 steps the body could have gone 6 m, and its front meets the post after 5.
    Step(30);
    EXPECT_EQ(carLog->Count("CollisionEnter Post"), 1);
    // The car's collision is no news to the sensor's object.
    EXPECT_EQ(sensorLog->CountPrefix("Collision"), 0);
    // At 0.1 m a step the sensor reaches the post around step 25 and stays in it to the end, so
    // there is a stay on most of the last 35 steps.
    EXPECT_GT(sensorLog->Count("TriggerStay Post"), 20);
}

// A trigger on a moving body must follow it in queries as well as in messages, whether the body
// drives, is placed elsewhere, or the trigger shifts on the body.
TEST_F(PhysicsTest, TriggerRidingOnABodyIsWhereItRidesBetweenStepsAndAfterItsOffsetOrBodyIsMoved) {
    Box("Kerb", {6, 0, 0}, {1, 0.2f, 1});  // lower than the sensor, which a ray from above meets first
    GameObject* car = Box("Car", {0, 0, 0}, {1, 1, 1});
    Rigidbody* rb = Body(car, false, false);
    GameObject* sensor = Box("Sensor", {2, 0, 0}, {1, 0.5f, 0.5f}, true);
    sensor->transform()->SetParent(car->transform());
    auto* sensorLog = sensor->AddComponent<Recorder>();
    // The sensor is 0.5 high, so a ray from y = 5 meets its top at 0.25 after 4.75. Checking the
    // distance too makes sure that it is there and not only that it was hit.
    auto sensorBelow = [](float x) {
        RaycastHit hit;
        return Physics::Raycast({x, 5, 0}, {0, -1, 0}, hit, 10.0f) && hit.collider->gameObject()->name == "Sensor" &&
               std::fabs(hit.distance - 4.75f) < 1e-4f;
    };
    // Moving: a ray between two steps finds it where its body went.
    rb->SetVelocity({5, 0, 0});
    Step(10);
    EXPECT_TRUE(sensorBelow(rb->position().x + 2));
    // After 1 m of travel the sensor covers x from 2.5 to 3.5, so its old place at x = 2 has to be
    // empty.
    EXPECT_FALSE(sensorBelow(2));
    // Standing still, it takes a new offset against its body.
    rb->SetVelocity({0, 0, 0});
    Step(2);
    // The offset is worked out from where the body stands, so that the sensor lands on the kerb at
    // x = 6.
    const float offset = 6 - rb->position().x;
    sensor->transform()->SetLocalPosition({offset, 0, 0});
    Step(2);
    EXPECT_EQ(sensorLog->Count("TriggerEnter Kerb"), 1);
    EXPECT_TRUE(sensorBelow(6));
    // And goes along when its body is put elsewhere.
    rb->SetPosition({-20, 0, 0});
    Step(2);
    EXPECT_EQ(sensorLog->Count("TriggerExit Kerb"), 1);
    EXPECT_TRUE(sensorBelow(-20 + offset));
}

TEST_F(PhysicsTest, RebuildingTheWorldKeepsBodiesContactsAndTriggersAsTheyWere) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* zone = Box("Zone", {0, 1, 0}, {4, 2, 4}, true);
    auto* zoneLog = zone->AddComponent<Recorder>();
    // The crate is placed at its resting height, so both the ground contact and the trigger
    // overlap are there well before the rebuild.
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = Body(crate);
    auto* crateLog = crate->AddComponent<Recorder>();
    Step(30);
    ASSERT_EQ(crateLog->Count("CollisionEnter Ground"), 1);
    ASSERT_EQ(zoneLog->Count("TriggerEnter Crate"), 1);
    PhysicsWorld::Get()->Rebuild();  // as after a scene load, with the crate kept
    Step(30);
    // The same counts as before the rebuild: contacts that go on through it must be recognised as
    // old ones, or game code would see a second landing.
    EXPECT_EQ(crateLog->Count("CollisionEnter Ground"), 1);
    EXPECT_EQ(crateLog->Count("CollisionExit Ground"), 0);
    EXPECT_EQ(zoneLog->Count("TriggerEnter Crate"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit Crate"), 0);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
    // Leaving out triggers makes the ray pass the zone, so a hit shows that the solid colliders
    // are in the rebuilt world too.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, ~0, QueryTriggerInteraction::Ignore));
}

TEST_F(PhysicsTest, InterpolatedBodyShowsAPoseBetweenTheLastTwoSteps) {
    GameObject* go = Box("Glider", {0, 0, 0}, {1, 1, 1});
    Rigidbody* rb = Body(go, false, false);
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    rb->SetVelocity({1, 0, 0});
    Step(3);
    // Half a fixed step later the transform sits halfway between the last two steps.
    Engine::Frame(Time::fixedDeltaTime * 0.5f);
    const float x = go->transform()->position().x;
    const float last = rb->position().x;
    // The transform trails the simulation: halfway between the last two steps it is half a step
    // behind, 0.01 m at 1 m/s.
    EXPECT_NEAR(x, last - 0.5f * Time::fixedDeltaTime, 1e-4f);
    Step(2);
    // The body has moved by two whole steps from its own last position. The shown pose, which lags
    // behind, must not be fed back into the simulation.
    EXPECT_NEAR(rb->position().x, last + 2 * Time::fixedDeltaTime, 1e-4f);
}

}  // namespace
