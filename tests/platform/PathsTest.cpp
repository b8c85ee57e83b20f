// The waypoint path follower and the AI rig that drives a body along its path.
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/ai/AIRig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/paths/PathFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

// Every test begins and ends with a reset engine, so no path, body or follower reaches the next
// one.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        InstallEngine();
    }
    void TearDown() override { Engine::Reset(); }

    // Runs 50 frames for each second, which fits a fixed step of 0.02 s. Adding 0.5 rounds the
    // count and does not cut it. Each frame is slightly longer than a fixed step, so that rounding
    // cannot leave a frame without one.
    static void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 50.0f + 0.5f); i < n; ++i)
            Engine::Frame(Time::fixedDeltaTime * 1.001f);
    }
    // A square of side 20 through (0,0,0), (0,0,20), (20,0,20), (20,0,0).
    static GameObject* Square(const char* name = "Path") {
        GameObject* path = GameObject::New(name);
        for (Vector3 p :
             {Vector3{0, 0, 0}, Vector3{0, 0, 20}, Vector3{20, 0, 20}, Vector3{20, 0, 0}}) {
            GameObject* c = GameObject::New("P");
            // The points are parented first and placed in world space afterwards, and the order in
            // which they are added is the order of the path.
            c->transform()->SetParent(path->transform(), false);
            c->transform()->SetPosition(p);
        }
        return path;
    }
};

TEST_F(PathsTest, FollowerRunsThroughEveryPointAndStopsAtTheEnd) {
    GameObject* path = Square();
    GameObject* car = GameObject::New("Car");
    auto* f = car->AddComponent<PathFollower>();
    f->pathContainer = path->transform();
    f->speed = 10;
    f->StartMove();
    EXPECT_EQ(car->transform()->position(), Vector3(0, 0, 0));
    // Holds the smallest distance seen to each of the four points. At 10 m/s the car moves 0.2 m a
    // step, so the limit of 0.3 m allows for a point falling between two steps.
    float nearest[4] = {1e9f, 1e9f, 1e9f, 1e9f};
    // Ten seconds at 10 m/s are 100 m, enough for three sides of 20 m and the extra length of the
    // curve.
    for (int i = 0; i < 10 * 50; ++i) {
        Engine::Frame(Time::fixedDeltaTime * 1.001f);
        for (int k = 0; k < 4; ++k)
            nearest[k] =
                std::min(nearest[k], Vector3::Distance(car->transform()->position(),
                                                       path->transform()->GetChild(k)->position()));
    }
    for (float d : nearest) EXPECT_LT(d, 0.3f) << "a spline through its points";
    EXPECT_TRUE(f->finished());
    EXPECT_FALSE(f->isMoving());
    EXPECT_EQ(f->currentPoint(), 3);
    EXPECT_LT(Vector3::Distance(car->transform()->position(), {20, 0, 0}), 1e-3f);
    // A curve through the corners is longer than the three straight sides, which add up to 60 m.
    EXPECT_GT(f->spline().length(), 60.0f);
}

TEST_F(PathsTest, LoopRunsOnAndPauseResumeAndSpeedAct) {
    GameObject* path = Square();
    GameObject* car = GameObject::New("Car");
    car->AddComponent<BoxCollider>();
    car->AddComponent<Rigidbody>()->isKinematic = true;
    auto* f = car->AddComponent<PathFollower>();
    f->pathContainer = path->transform();
    f->loopType = PathLoopType::Loop;
    f->speed = 20;
    // This is set before the first frame and takes the place of a call to StartMove.
    f->onStart = true;
    Seconds(1.0f);
    EXPECT_TRUE(f->isMoving());
    const float d1 = f->distance();
    // One of the 50 steps goes into starting, so 49 steps of 0.4 m give 19.6 m.
    EXPECT_NEAR(d1, 20.0f * 0.98f, 0.5f);
    f->Pause();
    Seconds(1.0f);
    // The comparison is exact, because a paused follower must add nothing at all.
    EXPECT_EQ(f->distance(), d1);
    f->Resume();
    f->ChangeSpeed(10);
    Seconds(1.0f);
    EXPECT_NEAR(f->distance(), d1 + 10.0f, 0.3f);
    // Without wrapping, the distance would now be near 130 m: 19.6, then 10, then another 100.
    Seconds(10.0f);
    EXPECT_FALSE(f->finished()) << "a loop never ends";
    EXPECT_TRUE(f->isMoving());
    EXPECT_LT(f->distance(), f->spline().length()) << "wraps round";
    f->Stop();
    f->Resume();
    EXPECT_FALSE(f->isMoving()) << "resume after stop does nothing";
}

TEST_F(PathsTest, RigDrivesItsBodyAndHaltsWhileItsObjectIsInactive) {
    Engine::Frame(0.02f);
    GameObject* floor = GameObject::New("Floor");
    floor->transform()->SetPosition({10, -0.5f, 10});
    floor->transform()->SetLocalScale({80, 1, 80});
    floor->AddComponent<BoxCollider>();
    GameObject* car = GameObject::New("Car");
    car->transform()->SetPosition({0, 0.6f, -2});
    car->AddComponent<BoxCollider>()->size = {1.8f, 1.0f, 4};
    auto* rb = car->AddComponent<Rigidbody>();
    rb->mass = 1200;
    GameObject* rigObject = Square("Rig");
    // The rig's own object carries the path points as its children, so no container has to be set.
    auto* rig = rigObject->AddComponent<AIRig>();
    rig->speed = 6;
    rig->SetBody(rb);
    // A second call changes nothing, and null does not take the body away either.
    rig->SetBody(nullptr);
    EXPECT_EQ(rig->body(), rb) << "the body is assigned once";
    // At a steady 6 m/s this is 24 m. The car starts at z = -2 on the line of the first side, so
    // it has to get beyond z = 10 while x stays small.
    Seconds(4.0f);
    const Vector3 p1 = car->transform()->position();
    EXPECT_GT(p1.z, 10.0f) << "drives along its path";
    EXPECT_LT(std::fabs(p1.x), 3.0f);
    rigObject->SetActive(false);
    // Gives the heavy body time to roll out before its place is noted.
    Seconds(1.5f);
    const Vector3 held = car->transform()->position();
    Seconds(1.0f);
    EXPECT_LT(Vector3::Distance(held, car->transform()->position()), 0.3f) << "halts";
    rigObject->SetActive(true);
    Seconds(4.0f);
    EXPECT_GT(Vector3::Distance(held, car->transform()->position()), 10.0f) << "drives on";
}

}  // namespace
