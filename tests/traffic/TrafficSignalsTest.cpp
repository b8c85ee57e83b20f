// Path cars that start at trigger points and queue, traffic lights and the
// junction's timer, and the wheel spinner.
#include "TrafficFixture.h"
#include "platform/paths/PathFollower.h"
#include "platform/render/Light.h"
#include "traffic/AIMoveDelayed.h"
#include "traffic/AI_Collider.h"
#include "traffic/ControllerTraffic.h"
#include "traffic/TrafficLight.h"
#include "traffic/trafficCarWheelRotation.h"
#include "traffic/trafficStopper.h"

using namespace platform;

namespace {

// Road must be called before PathCar, which takes the container's transform from road.
class TrafficSignalsTest : public carpark::testing::TrafficFixture {
protected:
    GameObject* road = nullptr;

    // A straight road along +z from z = 0 to z = 200.
    void Road() {
        road = GameObject::New("Path");
        for (float z : {0.0f, 100.0f, 200.0f}) {
            GameObject* p = GameObject::New("P");
            p->transform()->SetParent(road->transform(), false);
            p->transform()->SetPosition({0, 0.8f, z});
        }
    }
    // A path car tagged "Car" with its volume 2-8 m in front of it.
    PathFollower* PathCar(const std::string& name, float speed = 6.0f) {
        // Created at z = -50, clear of the road, and idle there until the test calls StartMove.
        GameObject* car = Body(name, {0, 0.8f, -50}, "Car");
        auto* f = car->AddComponent<PathFollower>();
        f->pathContainer = road->transform();
        f->speed = speed;
        // Centred 5 ahead and 6 long, the volume spans 2 to 8; the body is 4 long, so it begins
        // right at the car's nose.
        GameObject* volume = Child(car, "Volume", {0, 0, 5});
        auto* box = volume->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {2, 2, 6};
        car->AddComponent<trafficStopper>();
        return f;
    }
};

// Two cars follow one road with the player standing on it. The first has to halt for the player
// and the second for the first; once the player is gone they drive on one after the other, each
// after its own wait of 2 s.
TEST_F(TrafficSignalsTest, QueueHaltsForThePlayerAndDrivesOnTwoSecondsAfter) {
    Road();
    PathFollower* first = PathCar("First");
    PathFollower* second = PathCar("Second");
    first->StartMove();
    // At speed 6, a head start of one second keeps the cars about 6 apart.
    Frames(1.0f);
    second->StartMove();
    // The player stands on the road ahead.
    GameObject* player = Body("Player", {0, 0.8f, 20}, "Player");
    Frames(6.0f);
    auto* stopFirst = first->GetComponent<trafficStopper>();
    // The flag reads false while the way is blocked and true once it is clear, the reverse of what
    // its name suggests.
    EXPECT_FALSE(stopFirst->collisionDetected);
    EXPECT_TRUE(first->isPaused());
    EXPECT_TRUE(second->isPaused()) << "queued behind a car halted for the player";
    const float firstAt = first->distance(), secondAt = second->distance();
    // The player's near face is at z = 18 and the car's nose is 2 ahead of its centre, so below 16
    // the two have not touched. In the same way, more than 4 between the centres keeps the two
    // cars apart.
    EXPECT_LT(firstAt, 16.0f);
    EXPECT_LT(secondAt, firstAt - 4.0f);
    Frames(2.0f);
    // Exact equality is meant: a paused car must not creep at all.
    EXPECT_EQ(first->distance(), firstAt);
    EXPECT_EQ(second->distance(), secondAt);

    player->GetComponent<Rigidbody>()->SetPosition({30, 0.8f, 20});
    // 1.9 s and then 0.2 s enclose the 2 s wait: still halted at 1.9, under way by 2.1.
    Frames(1.9f);
    EXPECT_TRUE(stopFirst->collisionDetected);
    EXPECT_EQ(first->distance(), firstAt) << "waits 2 s after the way is clear";
    EXPECT_EQ(second->distance(), secondAt);
    Frames(0.2f);
    EXPECT_GT(first->distance(), firstAt);
    // The second drives on 2 s after the first has left its volume.
    float leftAt = -1.0f;
    // Runs until the second car moves, or for 5 s at most, and notes when the first left its
    // volume. The volume reaches 8 ahead of the second's centre and the first's tail is 2 behind
    // its own, so they part at a gap of 10; 0.1 is added as margin.
    for (int f = 0; f < 5 * 60 && second->distance() == secondAt; ++f) {
        Engine::Frame(1.0f / 60.0f);
        if (leftAt < 0 && first->distance() - secondAt > 8.0f + 2.0f + 0.1f) leftAt = Time::time;
    }
    ASSERT_GT(second->distance(), secondAt);
    ASSERT_GT(leftAt, 0.0f);
    // The tolerance covers that margin, about 0.02 s at speed 6, along with whole frames and
    // physics steps.
    EXPECT_NEAR(Time::time - leftAt, 2.0f, 0.15f);
}

// The player leaves for 1 s, less than the 2 s wait, and comes back. The check falls 4 s after the
// exit, well past the moment when a drive-on that was still pending would have set the car moving.
TEST_F(TrafficSignalsTest, PlayerBackWithinTheWaitHaltsAgain) {
    Road();
    PathFollower* car = PathCar("Car1");
    car->StartMove();
    GameObject* player = Body("Player", {0, 0.8f, 20}, "Player");
    Frames(3.0f);
    ASSERT_TRUE(car->isPaused()) << car->distance();
    Rigidbody* rb = player->GetComponent<Rigidbody>();
    rb->SetPosition({30, 0.8f, 20});
    Frames(1.0f);
    rb->SetPosition({0, 0.8f, 20});
    Frames(3.0f);
    EXPECT_TRUE(car->isPaused()) << "the drive-on pending from the first exit is dropped";
}

TEST_F(TrafficSignalsTest, StartTriggerStartsItsCarOnceForAnyObject) {
    Road();
    PathFollower* car = PathCar("Car1");
    // The trigger is 20 to the side of the road, so only the crate can reach it.
    GameObject* trigger = Box("StartTrigger", {20, 1, 0}, {4, 2, 4});
    trigger->GetComponent<BoxCollider>()->isTrigger = true;
    auto* start = trigger->AddComponent<AI_Collider>();
    start->_vehicleAI = car;
    GameObject* crate = Body("Crate", {20, 1, 20}, "Untagged", true, {1, 1, 1});
    Frames(0.2f);
    EXPECT_FALSE(car->isMoving());
    crate->GetComponent<Rigidbody>()->SetPosition({20, 1, 0});
    Frames(0.2f);
    EXPECT_TRUE(car->isMoving()) << "not only the player starts it";
    EXPECT_FALSE(start->isOnce);
    // With the car stopped, both ways of starting it are tried again, a second entry by the crate
    // and a direct call. Either would set it moving if the trigger were not used up.
    car->Stop();
    crate->GetComponent<Rigidbody>()->SetPosition({20, 1, 20});
    Frames(0.2f);
    crate->GetComponent<Rigidbody>()->SetPosition({20, 1, 0});
    Frames(0.2f);
    start->StartAIVehicle();
    EXPECT_FALSE(car->isMoving()) << "only once";
}

// Checked at 1.9 s and 2.1 s after the call, one on each side of the delay.
TEST_F(TrafficSignalsTest, DelayedStartComesTwoSecondsAfterTheCall) {
    Road();
    PathFollower* car = PathCar("Car1");
    auto* delayed = GameObject::New("Delay")->AddComponent<AIMoveDelayed>();
    delayed->_AIVehicle = car;
    Frames(0.1f);
    delayed->StartVehicleDelayed();
    Frames(1.9f);
    EXPECT_FALSE(car->isMoving());
    Frames(0.2f);
    EXPECT_TRUE(car->isMoving());
}

TEST_F(TrafficSignalsTest, LightIsRedAtStartGreenAfterFiveRedAfterTen) {
    GameObject* light = GameObject::New("Light");
    light->AddComponent<Light>();
    GameObject* barrier = GameObject::New("Barrier");
    barrier->transform()->SetParent(light->transform());
    // Begins inactive, so finding it active at 0.1 s proves that the light switched it on for red.
    barrier->SetActive(false);
    auto* tl = light->AddComponent<TrafficLight>();
    struct Expect {
        float at;
        bool red;
    };
    float t = 0.0f;
    // The times lie 0.1 s to either side of the changes at 5 and 10 s; 15.1 shows that the cycle
    // repeats.
    for (const Expect e : {Expect{0.1f, true}, Expect{4.9f, true}, Expect{5.1f, false},
                           Expect{9.9f, false}, Expect{10.1f, true}, Expect{15.1f, false}}) {
        // The times in the table count from the start, so only the difference from the previous
        // row is run.
        Frames(e.at - t);
        t = e.at;
        EXPECT_EQ(tl->color(), e.red ? Color::red() : Color::green()) << e.at;
        EXPECT_EQ(barrier->activeSelf(), e.red) << e.at;
    }
}

TEST_F(TrafficSignalsTest, JunctionOpensBackLeftForwardRightOnTenSecondTurns) {
    auto* junction = GameObject::New("Junction")->AddComponent<ControllerTraffic>();
    const char* names[] = {"back", "left", "forward", "right"};
    std::vector<GameObject*> open;
    for (const char* n : names) open.push_back(GameObject::New(std::string("open_") + n));
    // Everything but object i: each direction shows its own object and hides the other three, so
    // exactly one is active after any change.
    auto others = [&](int i) {
        ControllerTraffic::Objects out;
        for (int j = 0; j < 4; ++j)
            if (j != i) out.push_back(open[static_cast<size_t>(j)]);
        return out;
    };
    junction->back_Enabled = {open[0]}, junction->back_Disabled = others(0);
    junction->left_Enabled = {open[1]}, junction->left_Disabled = others(1);
    junction->forward_Enabled = {open[2]}, junction->forward_Disabled = others(2);
    junction->right_Enabled = {open[3]}, junction->right_Disabled = others(3);
    Frames(0.9f);
    // New objects are active, so all four stay visible until the first turn begins.
    for (GameObject* o : open) EXPECT_TRUE(o->activeSelf()) << "nothing changes before 1 s";
    float t = 0.9f;
    struct Expect {
        float at;
        int shown;
    };
    // Turns begin at 1, 11, 21 and 31 s; at 41 s the order wraps round to back.
    for (const Expect e : {Expect{1.1f, 0}, Expect{10.9f, 0}, Expect{11.1f, 1}, Expect{21.1f, 2},
                           Expect{31.1f, 3}, Expect{41.1f, 0}}) {
        Frames(e.at - t);
        t = e.at;
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(open[static_cast<size_t>(j)]->activeSelf(), j == e.shown)
                << e.at << " " << names[j];
    }
}

TEST_F(TrafficSignalsTest, WheelSpinnerTurnsAFixedAngleEveryPhysicsStep) {
    GameObject* car = GameObject::New("Car");
    GameObject* wheel = Child(car, "Wheel", {1, 0, 1}, {0, 90, 0});
    auto* spin = car->AddComponent<trafficCarWheelRotation>();
    spin->wheels = {wheel->transform()};
    spin->speed = 3.0f;
    // A frame slightly longer than a physics step makes sure that rounding can't leave a frame
    // without one. Over ten frames the excess is a hundredth of a step, too little to add another.
    Engine::Frame(Time::fixedDeltaTime * 1.001f);  // starts it
    const Quaternion start = wheel->transform()->localRotation();
    for (int i = 0; i < 10; ++i) Engine::Frame(Time::fixedDeltaTime * 1.001f);
    // Ten steps of 3 degrees make 30. Multiplying on the right of start turns about the wheel's
    // own x axis, which matters because the wheel already has a yaw of 90.
    EXPECT_LT(
        Quaternion::Angle(wheel->transform()->localRotation(), start * Quaternion::Euler(30, 0, 0)),
        0.05f);
}

}  // namespace
