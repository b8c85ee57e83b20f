// Taxi runs on small scenes built in code: a kinematic box car tagged
// "Player" with a car controller, a pick-up point and destinations with box
// triggers, passengers with animators and joints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "level/HoldTheCar.h"
#include "level/NewCareerFinalDestination.h"
#include "platform/anim/Animator.h"
#include "platform/core/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/Rigidbody.h"

using platform::Animator;
using platform::BoxCollider;
using platform::GameObject;
using platform::Vector3;

namespace {

// One movable box for the player's car, a traffic car or a walking passenger. `car` stays null
// when the body is made with `vehicle` false.
struct Body {
    GameObject* go = nullptr;
    platform::Rigidbody* rb = nullptr;
    BoxCollider* box = nullptr;
    platform::CarController* car = nullptr;
    // Moves the transform and the rigid body together so both hold the same position; the rotation
    // is left alone.
    void Place(Vector3 p) {
        go->transform()->SetPosition(p);
        rb->SetPosition(p);
    }
};

struct Passenger {
    GameObject* go = nullptr;
    Animator* anim = nullptr;
    platform::FixedJoint* joint = nullptr;
};

}  // namespace

class TaxiTest : public LevelFixture {
protected:
    // Brings the level into play before the test adds its stops, running one frame between
    // building it and starting it.
    static Level Play() {
        Level l = MakeLevel(100);
        Frames(1);
        l.gc->StartGameplay();
        return l;
    }
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // A 2 x 1 x 4 box far from every trigger; a vehicle when `vehicle`.
    static Body MakeBody(const char* tag, bool vehicle = true, bool door = true) {
        Body b;
        b.go = GameObject::New(tag);
        b.go->tag = tag;
        b.rb = b.go->AddComponent<platform::Rigidbody>();
        b.rb->isKinematic = true;
        b.rb->useGravity = false;
        b.box = b.go->AddComponent<BoxCollider>();
        b.box->size = Vector3(2, 1, 4);
        if (vehicle) b.car = b.go->AddComponent<platform::CarController>();
        // The door is found by the child name "Door" and driven through its animator. Passing
        // `door` as false builds a car that lacks it.
        if (door) GameObject::New("Door", b.go->transform())->AddComponent<Animator>();
        b.Place(Vector3(0, 0, -60));
        return b;
    }

    // Reaches 3 m to each side and 5 m forwards and back from the object's position, for pick-ups
    // and destinations alike.
    static BoxCollider* Trigger(GameObject* go) {
        auto* box = go->AddComponent<BoxCollider>();
        box->size = Vector3(6, 2, 10);
        box->isTrigger = true;
        return box;
    }

    // The effect starts hidden and the marker visible, the reverse of what arrival should leave.
    // The 2 s exit time is the one the intermediate stop test waits out.
    static NewCareerFinalDestination* MakeDestination(Level& l, Vector3 at, bool passengers, bool final = true) {
        GameObject* go = GameObject::New("Destination");
        go->transform()->SetPosition(at);
        Trigger(go);
        auto* d = go->AddComponent<NewCareerFinalDestination>();
        d->levelManager = l.gc;
        d->cubeParts = GameObject::New("Marker", go->transform());
        d->particleEffect = GameObject::New("Effect", go->transform());
        d->particleEffect->SetActive(false);
        d->IsPassangerToEnterCar = passengers;
        d->isFinalDestination = final;
        d->PassangerExitAnimationTime = 2.0f;
        return d;
    }

    static HoldTheCar* MakePickUp(Level& l, std::vector<Passenger>& out, int passengers) {
        GameObject* go = GameObject::New("PickUp");
        // The pick-up at x = 20 and its passengers at x = 40 keep clear of destinations at x = 0,
        // so bodies enter a trigger only when a test puts them there.
        go->transform()->SetPosition(Vector3(20, 0, 0));
        Trigger(go);
        auto* h = go->AddComponent<HoldTheCar>();
        h->levelManager = l.gc;
        h->virtualCamera = GameObject::New("PickUpCam")->AddComponent<platform::VirtualCamera>();
        h->virtualCamera->Priority = 0;
        h->ScreenFlashPanel = GameObject::New("Flash");
        h->ScreenFlashPanel->SetActive(false);
        for (int i = 0; i < passengers; ++i) {
            Passenger p;
            p.go = GameObject::New("Passenger" + std::to_string(i));
            p.go->transform()->SetPosition(Vector3(40, 0, 10.0f * i));
            p.anim = p.go->AddComponent<Animator>();
            p.joint = p.go->AddComponent<platform::FixedJoint>();
            h->Passengers.push_back(p.go);
            // Seats run parallel to `Passengers`: index i sits at offset i. The first gets (-0.4,
            // 0.5, -0.3) and the second (0.4, 0.5, -0.6), so a swapped seat shows up in the
            // position checks.
            h->offsetofinCar.push_back(Vector3(i == 0 ? -0.4f : 0.4f, 0.5f, -0.3f * (i + 1)));
            out.push_back(p);
        }
        return h;
    }
};

TEST_F(TaxiTest, PlainDestinationClearsFiveAndAHalfSecondsAfterItIsReached) {
    Level l = Play();
    NewCareerFinalDestination* d = MakeDestination(l, Vector3(0, 0, 0), false);
    Body car = MakeBody("Player");
    Frames(2);
    // Enters 2 m off the centre, which gives the tween to the centre a distance that can be caught
    // halfway.
    car.Place(Vector3(0, 0, 2));
    Seconds(0.5f);
    EXPECT_TRUE(d->reached());
    const float z = car.go->transform()->position().z;
    EXPECT_GT(z, 0.05f) << "the 1 s tween is still on its way";
    EXPECT_LT(z, 1.95f);
    Seconds(0.7f);
    EXPECT_NEAR(car.go->transform()->position().z, 0.0f, 1e-3f);
    EXPECT_FALSE(d->cubeParts->activeSelf());
    EXPECT_TRUE(d->particleEffect->activeSelf());
    // The waits add up from the arrival: 0.5 + 0.7 + 2.7 = 3.9 s. The steps bracket the two
    // events, the camera at 4 s and the finished level 1.5 s later, at 5.5 s.
    Seconds(2.7f);  // 3.9 s
    EXPECT_NE(l.clearCamera->Priority, 20);
    Seconds(0.2f);  // 4.1 s
    EXPECT_EQ(l.clearCamera->Priority, 20);
    Seconds(1.3f);  // 5.4 s
    EXPECT_FALSE(l.gc->levelFinished);
    Seconds(0.2f);  // 5.6 s
    EXPECT_TRUE(l.gc->levelFinished);
    EXPECT_TRUE(l.levelClearDialogue->activeSelf());
}

TEST_F(TaxiTest, TrafficCarAtTheDestinationFailsTheLevelAndDisablesIt) {
    Level l = Play();
    NewCareerFinalDestination* d = MakeDestination(l, Vector3(0, 0, 0), false);
    // Has the tag "Car" but neither a controller nor a door, so it is not taken for the player's
    // vehicle.
    Body traffic = MakeBody("Car", false, false);
    Body car = MakeBody("Player");
    Frames(2);
    traffic.Place(Vector3(0, 0, 0));
    Frames(2);
    EXPECT_TRUE(l.gc->levelfailed);
    EXPECT_FALSE(d->GetComponent<BoxCollider>()->enabled());
    car.Place(Vector3(0, 0, 8));
    // Longer than the 5.5 s a successful arrival takes, so a clear that was still running would
    // have shown by now.
    Seconds(6);
    EXPECT_FALSE(l.gc->levelFinished) << "a failed level stays failed";
    EXPECT_NE(l.clearCamera->Priority, 20);
}

TEST_F(TaxiTest, PickUpHoldsTheCarUnderItsCameraForTheWaitEvenWhilePaused) {
    Level l = Play();
    std::vector<Passenger> ps;
    HoldTheCar* h = MakePickUp(l, ps, 1);
    h->WaitTimeForAnimation = 2.0f;
    int caught = 0, released = 0;
    h->onCaught.AddListener([&] { ++caught; });
    h->onReleased.AddListener([&] { ++released; });
    Body car = MakeBody("Player");
    // Starts as a dynamic body so that being held and let go are both visible in `isKinematic`.
    // Gravity stays off, so the car does not fall while it is free.
    car.rb->isKinematic = false;
    Frames(2);
    car.Place(Vector3(20, 0, 3));
    Frames(2);
    EXPECT_EQ(caught, 1);
    EXPECT_EQ(h->virtualCamera->Priority, 20);
    EXPECT_TRUE(car.rb->isKinematic);
    EXPECT_FALSE(car.box->enabled()) << "the body that drove in cannot trigger again";
    EXPECT_TRUE(ps[0].anim->GetBool("isWalk"));
    platform::Time::timeScale = 0.0f;
    // With the two frames above this is about 1.83 s, still inside the 2 s wait; the next 0.3 s
    // passes it. Time scale is zero throughout, so a wait in game time would not end.
    Seconds(1.8f);
    EXPECT_EQ(h->virtualCamera->Priority, 20);
    EXPECT_EQ(released, 0);
    Seconds(0.3f);
    EXPECT_EQ(h->virtualCamera->Priority, 0) << "the wait is real time";
    EXPECT_FALSE(car.rb->isKinematic);
    EXPECT_TRUE(car.box->enabled());
    EXPECT_EQ(released, 1);
    // The time scale is global and has to be put back, or the last second of the test would stand
    // still.
    platform::Time::timeScale = 1.0f;
    Seconds(1);
    EXPECT_EQ(caught, 1) << "the collider enabled again inside the point catches nothing";
}

TEST_F(TaxiTest, PassengersTakeTheirSeatsInTurn) {
    Level l = Play();
    std::vector<Passenger> ps;
    HoldTheCar* h = MakePickUp(l, ps, 2);
    Body car = MakeBody("Player");
    Frames(2);
    car.Place(Vector3(20, 0, 0));
    Frames(2);
    ASSERT_EQ(h->vehicle(), car.car);

    // The first walks into the point, the second comes by its animation event.
    Body walker = MakeBody("Passenger", false, false);
    walker.Place(Vector3(20, 0, 4));
    Frames(2);
    EXPECT_FALSE(h->GetComponent<BoxCollider>()->enabled());
    h->EnterCar();
    EXPECT_TRUE(ps[0].anim->GetBool("isEnter"));
    // Both boardings have run their course by now. Each passenger is a child of the car, so the
    // seat offset is compared with its local position.
    Seconds(3.1f);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ps[i].go->transform()->parent(), car.go->transform());
        EXPECT_TRUE(Vector3::Distance(ps[i].go->transform()->localPosition(), h->offsetofinCar[i]) < 1e-4f);
        EXPECT_EQ(ps[i].joint->connectedBody.get(), car.rb);
        EXPECT_TRUE(ps[i].anim->GetBool("isSit"));
        EXPECT_FALSE(ps[i].anim->GetBool("isWalk"));
    }
    EXPECT_TRUE(h->ScreenFlashPanel->activeSelf());
    // The index went 0, 1 and back to 0 after the second passenger, so it stays within the list of
    // two.
    EXPECT_EQ(h->currentPassengerIndex, 0);
    h->SitInCar();
    EXPECT_TRUE(Vector3::Distance(ps[0].go->transform()->localPosition(), h->offsetofinCar[0]) < 1e-4f)
        << "a third boarding takes seat 0 again";
    EXPECT_EQ(h->currentPassengerIndex, 1);
}

TEST_F(TaxiTest, IntermediateStopLetsThePassengersOutAndTheCarGoOn) {
    for (bool door : {true, false}) {
        SCOPED_TRACE(door);
        Clean();
        Level l = Play();
        std::vector<Passenger> ps;
        HoldTheCar* h = MakePickUp(l, ps, 2);
        h->WaitTimeForAnimation = 0.5f;
        // Nothing here links the stop to the pick-up or its passengers; the test expects it to let
        // them out all the same.
        NewCareerFinalDestination* stop = MakeDestination(l, Vector3(0, 0, 30), true, false);
        GameObject* next = GameObject::New("Next");
        next->SetActive(false);
        stop->nextDestination = next;
        Body car = MakeBody("Player", true, door);
        Frames(2);
        car.Place(Vector3(20, 0, 0));
        Frames(2);
        // Seats both passengers at once, without the walk and its waiting time.
        h->SitInCar();
        h->SitInCar();
        Seconds(1);
        // MakeBody() made the car kinematic, so this shows the pick-up has let it go after its 0.5
        // s. Without that, the hold checked at the stop would prove nothing.
        ASSERT_FALSE(car.rb->isKinematic);
        car.Place(Vector3(0, 0, 32));
        Frames(2);
        EXPECT_TRUE(car.rb->isKinematic);
        Animator* doorAnim = door ? car.go->transform()->Find("Door")->gameObject()->GetComponent<Animator>() : nullptr;
        if (door) {
            EXPECT_TRUE(doorAnim->GetBool("Open"));
        } else {
            // A car without a door gets an error in the log, and the checks below still apply:
            // passengers leave and the run continues.
            EXPECT_NE(carpark::testing::LogText().find("Error: "), std::string::npos);
        }
        for (auto& p : ps) {
            // Leaving undoes the boarding completely. A parent or joint left in place would carry
            // the passenger along when the car drives on.
            EXPECT_EQ(p.go->transform()->parent(), nullptr);
            EXPECT_TRUE(p.anim->GetBool("isExit"));
            EXPECT_FALSE(p.anim->GetBool("isSit"));
            EXPECT_EQ(p.joint->connectedBody.get(), nullptr);
        }
        EXPECT_FALSE(stop->cubeParts->activeSelf());
        // Just past the 2 s exit time, when the car is released and the next destination switched
        // on.
        Seconds(2.2f);
        EXPECT_FALSE(car.rb->isKinematic) << "the run goes on from an intermediate stop";
        EXPECT_TRUE(next->activeSelf());
        // Over 7 s since the arrival, beyond the 5.5 s at which a final destination finishes the
        // level, so the checks below show that this stop does not clear it.
        Seconds(5);
        if (door) {
            EXPECT_FALSE(doorAnim->GetBool("Open")) << "the door closes after 2.5 s";
        }
        EXPECT_FALSE(l.gc->levelFinished);
        EXPECT_NE(l.clearCamera->Priority, 20);
        h->WalkAwayFromCar();
        EXPECT_TRUE(ps[1].anim->GetBool("isWalkaway"));
        EXPECT_FALSE(ps[1].anim->GetBool("isExit"));
    }
}
