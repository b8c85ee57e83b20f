// The nav mesh built from a level's static colliders, and its agents: they
// reach their destinations round obstacles without leaving the mesh, and
// give way to one another.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

// Each test starts from an empty engine and leaves it empty, since the engine's state is global
// and would carry objects over into the next test.
class NavMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so that the install works on an empty engine.
        Engine::Reset();
        InstallEngine();
    }
    void TearDown() override { Engine::Reset(); }

    // The size goes into the object's scale and not into the collider's own size field, so the
    // mesh has to be built from scaled colliders.
    static GameObject* Box(Vector3 pos, Vector3 size, float yaw = 0) {
        GameObject* go = GameObject::New("Box");
        go->transform()->SetPosition(pos);
        go->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
        go->transform()->SetLocalScale(size);
        go->AddComponent<BoxCollider>();
        return go;
    }
    // A 60 m floor with a wall across the middle (a gap at each end), a
    // turned block and a trigger that must not count.
    static void Level() {
        // The floor's centre is at y = -0.1 and it is 0.2 thick, so its top lies at y = 0, where
        // the tests expect the mesh.
        Box({0, -0.1f, 0}, {60, 0.2f, 60});
        // The wall covers x from -20 to 20 on a floor that runs from -30 to 30, which leaves a gap
        // of 10 m at each end.
        Box({0, 1, 0}, {40, 2, 1});
        Box({-15, 1, 15}, {6, 2, 6}, 45);
        Box({15, 1, -15}, {4, 2, 4})->GetComponent<BoxCollider>()->isTrigger = true;
    }
    static NavMeshAgent* Agent(Vector3 at, bool kinematicBody = true) {
        GameObject* go = GameObject::New("Agent");
        go->transform()->SetPosition(at);
        if (kinematicBody) {
            // The box belongs to a kinematic body, so it is not a static collider and must not cut
            // a hole in the mesh under the agent.
            go->AddComponent<BoxCollider>()->size = {2, 1.4f, 4};
            auto* rb = go->AddComponent<Rigidbody>();
            rb->isKinematic = true;
        }
        auto* a = go->AddComponent<NavMeshAgent>();
        a->speed = 8;
        return a;
    }
    // Covers the long wall only, not the turned block, and ignores height. At x = 0 a point with z
    // = 1.2 is inside, as 1.2 is below 0.5 + 0.9, and one with z = 1.5 is not.
    static bool InsideObstacle(Vector3 p) {
        return std::fabs(p.z) < 0.5f + 0.9f &&
               std::fabs(p.x) < 20.0f + 0.9f;  // the wall, less a little of the radius
    }
};

TEST_F(NavMeshTest, BuildsFromStaticSolidCollidersOnly) {
    Level();
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_GT(NavMesh::polygonCount(), 0);
    Vector3 p;
    ASSERT_TRUE(NavMesh::SamplePosition({20, 0, 20}, p));
    EXPECT_NEAR(p.y, 0.0f, 0.3f) << "the floor's top is the mesh";
    EXPECT_TRUE(NavMesh::SamplePosition({15, 0, -15}, p, 0.5f)) << "a trigger is no obstacle";
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, p, 0.5f)) << "inside the wall is off the mesh";
    // Round the wall, not through it.
    const float way = NavMesh::PathLength({0, 0, -10}, {0, 0, 10});
    EXPECT_GT(way, 40.0f);
    EXPECT_LT(way, 60.0f);
}

TEST_F(NavMeshTest, NothingWalkableBuildsNoMesh) {
    // There is no floor here, so the build has nothing to work from and must report failure.
    EXPECT_FALSE(NavMesh::Build());
    EXPECT_FALSE(NavMesh::built());
    NavMeshAgent* a = Agent({0, 1, 0});
    Engine::Frame(0.02f);
    EXPECT_FALSE(a->SetDestination({5, 0, 5}));
    // With no path the distance left is infinite and not zero, so code that waits for a small
    // distance does not take it for an arrival.
    EXPECT_EQ(a->remainingDistance(), Mathf::Infinity);
}

TEST_F(NavMeshTest, AgentsReachTheirDestinationsRoundObstaclesAndStayOnTheMesh) {
    Level();
    struct Trip {
        Vector3 from, to;
    };
    // The straight line of each trip is blocked: the first, third and fourth cross the long wall,
    // and the second runs through the middle of the turned block at (-15, 15).
    const Trip trips[] = {{{0, 0.8f, -10}, {0, 0, 10}},
                          {{-25, 0.8f, 5}, {-5, 0, 25}},
                          {{20, 0.8f, 20}, {-20, 0, -20}},
                          {{10, 0.8f, -25}, {10, 0, 25}}};
    std::vector<NavMeshAgent*> agents;
    for (const Trip& t : trips) agents.push_back(Agent(t.from));
    // The agents live through one frame before they get a destination. The test never calls
    // Build() itself, so the mesh has to come about without it.
    Engine::Frame(1.0f / 60.0f);
    for (size_t i = 0; i < agents.size(); ++i) ASSERT_TRUE(agents[i]->SetDestination(trips[i].to));
    std::vector<bool> arrived(agents.size(), false);
    // Thirty seconds at 8 m/s would cover 240 m, several times the longest trip.
    for (int f = 0; f < 30 * 60; ++f) {
        Engine::Frame(1.0f / 60.0f);
        for (size_t i = 0; i < agents.size(); ++i) {
            const Vector3 p = agents[i]->transform()->position();
            Vector3 on;
            // The agent's origin rides 0.8 m above the mesh, so the search distance has to be
            // larger than that.
            ASSERT_TRUE(NavMesh::SamplePosition(p, on, 1.0f))
                << "agent " << i << " left the mesh at frame " << f;
            ASSERT_FALSE(InsideObstacle(p)) << i;
            // Height is set to zero, so that only the distance on the ground counts. Once set, the
            // flag stays set.
            if (Vector3::Distance({p.x, 0, p.z}, trips[i].to) < 1.0f) arrived[i] = true;
        }
    }
    for (size_t i = 0; i < agents.size(); ++i) {
        EXPECT_TRUE(arrived[i]) << "agent " << i;
        EXPECT_LT(agents[i]->remainingDistance(), 1.0f) << i;
    }
    EXPECT_NEAR(agents[0]->transform()->position().y, 0.8f, 0.05f)
        << "keeps its height above the mesh";
}

TEST_F(NavMeshTest, TwoAgentsMeetingHeadOnPassEachOther) {
    // A road 12 m wide between two walls.
    Box({0, -0.1f, 0}, {20, 0.2f, 80});
    Box({-6.5f, 1, 0}, {1, 2, 80});
    Box({6.5f, 1, 0}, {1, 2, 80});
    NavMeshAgent* north = Agent({0, 0.8f, -30});
    NavMeshAgent* south = Agent({0, 0.8f, 30});
    Engine::Frame(1.0f / 60.0f);
    // Both drive along x = 0 in opposite directions, so without steering aside they would meet in
    // the middle and the closest distance would come near zero.
    north->SetDestination({0, 0, 30});
    south->SetDestination({0, 0, -30});
    float closest = 1e9f;
    for (int f = 0; f < 20 * 60; ++f) {
        Engine::Frame(1.0f / 60.0f);
        const Vector3 a = north->transform()->position(), b = south->transform()->position();
        closest = std::min(closest, Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}));
    }
    EXPECT_GT(closest, 1.5f) << "they steer round each other";
    EXPECT_GT(north->transform()->position().z, 28.0f);
    EXPECT_LT(south->transform()->position().z, -28.0f);
}

TEST_F(NavMeshTest, SpeedZeroHaltsAndDisablingLeavesTheCrowd) {
    Level();
    NavMeshAgent* a = Agent({20, 0.8f, 20});
    Engine::Frame(1.0f / 60.0f);
    a->SetDestination({20, 0, -20});
    for (int f = 0; f < 60; ++f) Engine::Frame(1.0f / 60.0f);
    a->speed = 0;
    // These 90 frames give the agent time to brake, so that its place is noted only once it stands
    // still.
    for (int f = 0; f < 90; ++f) Engine::Frame(1.0f / 60.0f);
    const Vector3 held = a->transform()->position();
    for (int f = 0; f < 60; ++f) Engine::Frame(1.0f / 60.0f);
    EXPECT_LT(Vector3::Distance(held, a->transform()->position()), 0.05f);
    a->speed = 8;
    a->SetEnabled(false);
    for (int f = 0; f < 60; ++f) Engine::Frame(1.0f / 60.0f);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_LT(Vector3::Distance(held, a->transform()->position()), 0.05f);
    a->SetEnabled(true);
    // No new destination is set after the agent is enabled again, so the movement below shows that
    // the old one outlived the time it was disabled.
    for (int f = 0; f < 60; ++f) Engine::Frame(1.0f / 60.0f);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_GT(Vector3::Distance(held, a->transform()->position()), 2.0f)
        << "joins again and drives on";
}

}  // namespace
