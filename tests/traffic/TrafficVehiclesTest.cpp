// The traffic cars of a level: the nav-mesh car with its route and sensor,
// the rig-driven car with its sensors and upright recovery, the checkpoint
// car, and traffic removed on low-end devices.
#include "TrafficFixture.h"
#include "platform/ai/AIRig.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/StoreKeys.h"
#include "traffic/NavigationScript.h"
#include "traffic/Traffic.h"
#include "traffic/TrafficAI.h"
#include "traffic/TrafficOFF.h"

using namespace platform;

namespace {

class TrafficVehiclesTest : public carpark::testing::TrafficFixture {
protected:
    // A nav-mesh car at the origin facing +z, its sensor looking out to its left (-x).
    TrafficAI* NavCar(std::vector<Vector3> route = {}, int radius = 3) {
        // The fields are set after the component is added but before the next frame, so the car
        // first runs with its route and sensor in place.
        GameObject* car = Body("TrafficCar", {0, 0.8f, 0}, "Car");
        car->AddComponent<NavMeshAgent>();
        auto* horn = car->AddComponent<AudioSource>();
        horn->clip = Resources::Load<AudioClip>("sound/horn");
        // Off, so a playing horn can only mean that the car honked.
        horn->playOnAwake = false;
        // At x = -1.2 the sensor is just outside the body, whose half width is 1, so its ray
        // doesn't start inside the car's own collider.
        GameObject* sensor = Child(car, "Sensor", {-1.2f, 0.3f, 1.8f});
        GameObject* points = GameObject::New("Route");
        // The waypoints become children in the order given, which is the order in which the route
        // is driven.
        for (size_t i = 0; i < route.size(); ++i) {
            GameObject* p = GameObject::New("Waypoint" + std::to_string(i + 1));
            p->transform()->SetParent(points->transform(), false);
            p->transform()->SetPosition(route[i]);
        }
        auto* ai = car->AddComponent<TrafficAI>();
        ai->raycastPoint = sensor->transform();
        ai->waypointsPerent = points->transform();
        ai->nextWaypointPassRadius = radius;
        return ai;
    }
};

// The player is placed straight to the left of the sensor, at the same z of 1.8. Three states of
// the ray follow: the player in it, nothing in it, and something other than the player in it.
TEST_F(TrafficVehiclesTest, NavCarHaltsAndHonksForThePlayerAndDrivesOnAtEight) {
    Floor();
    TrafficAI* ai = NavCar({{0, 0, 40}});
    GameObject* player = Body("Player", {-10, 0.8f, 1.8f}, "Player");
    Frames(0.1f);
    // Both are filled in by the component itself; the test stops here if they are missing, as they
    // are dereferenced below.
    ASSERT_TRUE(ai->nav && ai->aud);
    EXPECT_EQ(ai->nav->speed, 0.0f);
    EXPECT_TRUE(ai->aud->isPlaying());
    const Vector3 halted = ai->transform()->position();
    Frames(1.0f);
    EXPECT_LT(Vector3::Distance(ai->transform()->position(), halted), 0.5f)
        << "halts while the player is in the ray";

    // The player drives off: the car drives on at 8; nothing in the ray, so
    // the horn is not cut short.
    player->GetComponent<Rigidbody>()->SetPosition({-10, 0.8f, -30});
    Frames(0.1f);
    EXPECT_EQ(ai->nav->speed, TrafficAI::kCruise);
    EXPECT_TRUE(ai->aud->isPlaying());
    Frames(2.0f);
    EXPECT_GT(ai->transform()->position().z, halted.z + 3.0f);
    // Something else in the ray: still 8, and the horn stops.
    player->GetComponent<Rigidbody>()->SetPosition(
        {-14, 0.8f, ai->transform()->position().z + 1.8f});
    // With the tag changed, the same box is an ordinary obstacle. It was put beside the car's
    // present position, and in three frames at speed 8 the car covers about 0.4, so the 4 long box
    // is still in the ray.
    player->tag = "Untagged";
    Frames(0.05f);
    EXPECT_EQ(ai->nav->speed, TrafficAI::kCruise);
    EXPECT_FALSE(ai->aud->isPlaying());
}

// The car is set down beside each waypoint instead of being driven there. Passing the third one
// counts a lap and returns the index to 0, while the total goes on counting.
TEST_F(TrafficVehiclesTest, ThreeWaypointRouteAddsALapAndStartsAgain) {
    TrafficAI* ai = NavCar({{0, 0, 10}, {10, 0, 10}, {10, 0, 0}});
    Frames(0.05f);
    ASSERT_EQ(ai->currentNode.size(), 3u);
    Rigidbody* rb = ai->GetComponent<Rigidbody>();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ai->currentWaypoint, i);
        const Vector3 wp = ai->currentNode[static_cast<size_t>(i)]->position();
        // One unit off the waypoint is well within the pass radius of 3.
        rb->SetPosition({wp.x + 1, 0.8f, wp.z});
        Frames(0.05f);
    }
    EXPECT_EQ(ai->lap, 1);
    EXPECT_EQ(ai->currentWaypoint, 0);
    EXPECT_EQ(ai->totalWaypointPassed, 3);
}

TEST_F(TrafficVehiclesTest, CutSceneRouteHaltsAtItsEndAndTheAgentIsOffTwoSecondsLater) {
    Floor();
    TrafficAI* ai = NavCar({{0, 0, 12}, {0, 0, 24}});
    // Without a sensor nothing but the end of the route can halt the car.
    ai->raycastPoint = nullptr;
    ai->isIfCutScene = true;
    float endedAt = -1.0f;
    // Stops at the frame in which isCarActive turns true, which marks the end of the route; the
    // limit of 20 s keeps a stuck car from looping for ever.
    for (int f = 0; f < 20 * 60 && endedAt < 0; ++f) {
        Engine::Frame(1.0f / 60.0f);
        if (ai->isCarActive) endedAt = Time::time;
    }
    ASSERT_GT(endedAt, 0.0f) << "the route is driven to its end";
    // Unlike the looping route, a cut-scene route adds no lap.
    EXPECT_EQ(ai->lap, 0);
    EXPECT_EQ(ai->nav->speed, 0.0f);
    // The agent is still on 1.9 s after the end and off by 2.1 s.
    Frames(1.9f);
    EXPECT_TRUE(ai->nav->enabled());
    Frames(0.2f);
    EXPECT_FALSE(ai->nav->enabled());
    const int passed = ai->totalWaypointPassed;
    Frames(1.0f);
    EXPECT_EQ(ai->totalWaypointPassed, passed) << "it never resumes";
}

// Waypoints 1 and 2 lie on opposite sides of the origin, both about 5.4 away, and the other two
// are 30 away.
TEST_F(TrafficVehiclesTest, ClosePointAndRandPosPickWaypoints) {
    TrafficAI* ai = NavCar({{0, 0, 30}, {2, 0, 5}, {-2, 0, -5}, {0, 0, -30}});
    Frames(0.05f);
    ai->ClosePoint();
    EXPECT_EQ(ai->closeIndex, 1) << "equal distances: the first wins";
    EXPECT_EQ(ai->currentWaypoint, 1);
    // Whichever waypoint is drawn, the index must stay within 0 to 3 and the answer must be that
    // waypoint's position raised by 5.
    for (int i = 0; i < 20; ++i) {
        const Vector3 p = ai->randPos();
        ASSERT_GE(ai->currentWaypoint, 0);
        ASSERT_LT(ai->currentWaypoint, 4);
        EXPECT_EQ(p, ai->currentNode[static_cast<size_t>(ai->currentWaypoint)]->position() +
                         Vector3(0, 5, 0));
    }
}

// Rolls are measured the short way round: 280 is 80 degrees to the other side and recovers, 310 is
// only 50 and does not. Recovery lifts the car by 3, from y = 1 to 4, and levels it.
TEST_F(TrafficVehiclesTest, RolledRigCarIsSetUprightAfterASecondPastSixtyDegrees) {
    struct Case {
        float roll;
        bool recovered;
    };
    for (const Case c : {Case{90, true}, Case{45, false}, Case{280, true}, Case{310, false}}) {
        carpark::testing::CleanStart();
        GameObject* car = Body("Traffic1", {5, 1, 5}, "Traffic");
        car->transform()->SetRotation(Quaternion::Euler(0, 30, c.roll));
        auto* t = car->AddComponent<Traffic>();
        // Just short of the second no car has been lifted yet, not even those past the limit.
        Frames(0.9f);
        EXPECT_NEAR(car->transform()->position().y, 1.0f, 1e-3f) << c.roll;
        Frames(0.2f);
        EXPECT_NEAR(car->transform()->position().y, c.recovered ? 4.0f : 1.0f, 1e-3f) << c.roll;
        const Vector3 e = car->transform()->eulerAngles();
        if (c.recovered) {
            // DeltaAngle compares across the wrap at 360, so 359.99 counts as close to 0.
            EXPECT_NEAR(Mathf::DeltaAngle(e.z, 0), 0, 0.01f) << c.roll;
            EXPECT_NEAR(Mathf::DeltaAngle(e.y, 30), 0, 0.01f) << "keeps its heading";
            EXPECT_LT(t->resetTime, 0.1f);
        } else {
            EXPECT_NEAR(Mathf::DeltaAngle(e.z, c.roll), 0, 0.01f) << c.roll;
        }
    }
}

// Tilted for 0.6 s, upright for 0.5 s, then tilted for 0.5 s. Neither tilted stretch lasts a
// second but together they make 1.1 s, so the lift happens only if the upright pause leaves the
// count as it was.
TEST_F(TrafficVehiclesTest, TiltedMomentsAddUpTowardsTheRecovery) {
    GameObject* car = Body("Traffic1", {0, 1, 0}, "Traffic");
    auto* t = car->AddComponent<Traffic>();
    car->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    Frames(0.6f);
    car->transform()->SetRotation(Quaternion::identity());
    Frames(0.5f);
    car->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    Frames(0.5f);
    EXPECT_NEAR(car->transform()->position().y, 4.0f, 1e-3f);
    EXPECT_LT(t->resetTime, 0.2f);
}

// The sensors are evaluated in list order and the last result stands: the player seen by the first
// is overruled by open road in the second, and the other way round the rig is switched off.
TEST_F(TrafficVehiclesTest, LastSensorDecidesWhetherTheRigDrives) {
    // Sensor 1 looks at the player, sensor 2 at open road.
    for (const bool playerSensorFirst : {true, false}) {
        carpark::testing::CleanStart();
        GameObject* car = Body("Traffic1", {0, 1, 0}, "Traffic");
        GameObject* rigObject = GameObject::New("Traffic1AI");
        auto* rig = rigObject->AddComponent<AIRig>();
        GameObject* seesPlayer = Child(car, "SensorPlayer", {0, 0, 2.5f});
        // Turned by 90 degrees, it looks along +x, where nothing stands, while the player is ahead
        // on +z.
        GameObject* seesNothing = Child(car, "SensorOpen", {0, 0, 2.5f}, {0, 90, 0});
        Body("Player", {0, 1, 8}, "Player");
        GameObject* wheel = Child(car, "Wheel", {1, -0.5f, 1.5f});
        auto* t = car->AddComponent<Traffic>();
        t->AI = rigObject->transform();
        t->raycastPoint =
            playerSensorFirst
                ? std::vector<Ref<Transform>>{seesPlayer->transform(), seesNothing->transform()}
                : std::vector<Ref<Transform>>{seesNothing->transform(), seesPlayer->transform()};
        // The null entry checks that an unfilled wheel slot is passed over.
        t->WheelArrays = {wheel->transform(), nullptr};
        t->WheelSpeed = 100;
        Frames(0.5f);
        // The test never connects the rig to the car's body, so Traffic must have done it.
        EXPECT_EQ(rig->body(), car->GetComponent<Rigidbody>());
        EXPECT_EQ(rigObject->activeSelf(), playerSensorFirst) << playerSensorFirst;
        // The wheel's angle is the physics time multiplied by WheelSpeed, about 50 degrees after
        // half a second. With the rig halted the wheel is not turned at all.
        if (playerSensorFirst)
            EXPECT_LT(Quaternion::Angle(wheel->transform()->localRotation(),
                                        Quaternion::Euler(Time::fixedTime * 100, 0, 0)),
                      0.1f);
        else
            EXPECT_EQ(wheel->transform()->localRotation(), Quaternion::identity());
    }
}

// "Car" is the counter-example in the list: the rig must stay active for it and be switched off
// for the other four.
TEST_F(TrafficVehiclesTest, EveryBlockingTagHaltsTheRig) {
    for (const char* tag : {"Player", "Trailer", "obs", "Traffic", "Car"}) {
        carpark::testing::CleanStart();
        GameObject* car = Body("Traffic1", {0, 1, 0}, "Traffic");
        GameObject* rigObject = GameObject::New("Traffic1AI");
        rigObject->AddComponent<AIRig>();
        auto* t = car->AddComponent<Traffic>();
        t->AI = rigObject->transform();
        t->raycastPoint = {Child(car, "Sensor", {0, 0, 2.5f})->transform()};
        Box("Thing", {0, 1, 8}, {2, 2, 2}, tag);
        Frames(0.1f);
        EXPECT_EQ(rigObject->activeSelf(), std::string(tag) == "Car") << tag;
    }
}

// Three checkpoints are driven in a loop for 40 s, and the sequence of destinations must run 0, 1,
// 2, 0, 1 and so on, without skipping the last.
TEST_F(TrafficVehiclesTest, NavigationCycleTakesInTheLastCheckpoint) {
    Floor(120);
    GameObject* car = Body("NavCar", {0, 0.8f, 0}, "Car");
    car->AddComponent<NavMeshAgent>();
    std::vector<Ref<Transform>> cps;
    for (Vector3 p : {Vector3{0, 0, 25}, Vector3{25, 0, 25}, Vector3{25, 0, 0}}) {
        GameObject* cp = GameObject::New("Checkpoint");
        cp->transform()->SetPosition(p);
        cps.push_back(cp->transform());
    }
    auto* nav = car->AddComponent<NavigationScript>();
    nav->checkPoints = cps;
    nav->speed = 10;
    std::vector<Vector3> aimed;
    for (int f = 0; f < 40 * 60; ++f) {
        Engine::Frame(1.0f / 60.0f);
        const Vector3 d = nav->agent->destination();
        // Compared with the latest entry only, so a checkpoint aimed at again on the next lap is
        // recorded again.
        if (aimed.empty() || !(aimed.back() == d)) aimed.push_back(d);
    }
    // Five targets are the least that shows the wrap past the last checkpoint and the step after
    // it.
    ASSERT_GE(aimed.size(), 5u);
    for (size_t i = 0; i < aimed.size(); ++i) EXPECT_EQ(aimed[i], cps[i % 3]->position()) << i;
}

// The player is level with the sensor on its left, which halts the agent; after the player has
// gone the speed must be back at 8 within 0.6 s.
TEST_F(TrafficVehiclesTest, NavigationHaltsWhileThePlayerIsInItsRay) {
    Floor();
    GameObject* car = Body("NavCar", {0, 0.8f, 0}, "Car");
    car->AddComponent<NavMeshAgent>();
    auto* nav = car->AddComponent<NavigationScript>();
    GameObject* cp = GameObject::New("Checkpoint");
    cp->transform()->SetPosition({0, 0, 40});
    nav->checkPoints = {cp->transform()};
    nav->raycastPoint = Child(car, "Sensor", {-1.2f, 0, 0})->transform();
    GameObject* player = Body("Player", {-8, 0.8f, 0}, "Player");
    Frames(0.1f);
    EXPECT_EQ(nav->agent->speed, 0.0f);
    player->GetComponent<Rigidbody>()->SetPosition({-8, 0.8f, -30});
    Frames(0.6f);
    EXPECT_EQ(nav->agent->speed, 8.0f);
}

// The same scene is run with the flag at 1 and at 0, so the second round shows that the traffic
// stays when the device is not marked as low-end.
TEST_F(TrafficVehiclesTest, LowEndDeviceLosesItsTrafficTwoSecondsIn) {
    for (const int lowEnd : {1, 0}) {
        carpark::testing::CleanStart();
        // Stored before the TrafficOFF object exists, so the component finds it whenever it looks.
        PlayerPrefs::SetInt(StoreKeys::LowEndDevice, lowEnd);
        GameObject* parent = GameObject::New("Traffic");
        parent->tag = "TrafficParent";
        GameObject* car = Body("Car1", {0, 1, 0}, "Car");
        car->transform()->SetParent(parent->transform());
        // Ref handles turn false once their object is destroyed, so they can still be asked
        // afterwards, when the plain pointers must no longer be used.
        Ref<GameObject> p = parent, c = car;
        GameObject::New("Manager")->AddComponent<TrafficOFF>();
        Frames(1.9f);
        EXPECT_TRUE(p) << lowEnd;
        // From 1.9 s to 2.1 s, across the moment of removal. The car goes along with its parent.
        Frames(0.2f);
        EXPECT_EQ(static_cast<bool>(p), lowEnd == 0) << lowEnd;
        EXPECT_EQ(static_cast<bool>(c), lowEnd == 0) << lowEnd;
    }
}

}  // namespace
