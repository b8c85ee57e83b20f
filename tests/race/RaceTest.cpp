// Races on small scenes built in code: kinematic box cars tagged "Car" or
// "Player" with ranking components, checkpoint and finish triggers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../level/LevelFixture.h"
#include "platform/core/Math.h"
#include "platform/paths/PathFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "race/CarRankingScript.h"
#include "race/CheckPointDetectionScript.h"
#include "race/Countdown.h"
#include "race/RaceStart.h"
#include "race/RacingFinish.h"
#include "race/RankingManagerScript.h"
#include "traffic/trafficCarWheelRotation.h"

using platform::BoxCollider;
using platform::GameObject;
using platform::Vector3;

namespace {

// Holds plain pointers into the scene and owns none of them. The ranking and label pointers stay
// null for a car made with ranked false, so check how the car was built before using them.
struct RaceCar {
    GameObject* go = nullptr;
    platform::Rigidbody* rb = nullptr;
    CarRankingScript* ranking = nullptr;
    platform::Text* label = nullptr;
    // Writes the same point to the transform and the body, so the drawn pose and the physics pose
    // agree from the moment of the jump.
    void Place(Vector3 p) {
        go->transform()->SetPosition(p);
        rb->SetPosition(p);
    }
};

}  // namespace

class RaceTest : public LevelFixture {
protected:
    // Turns seconds into whole frames at 60 per second. The added 0.5 rounds to the nearest frame
    // instead of cutting down: 2.1 seconds gives 126.5, which becomes 126 frames.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    static RaceCar MakeCar(const std::string& name, const char* tag, bool ranked = true, bool vehicle = false) {
        RaceCar c;
        c.go = GameObject::New(name);
        c.go->tag = tag;
        c.rb = c.go->AddComponent<platform::Rigidbody>();
        // Kinematic and without gravity, the car stays where Place puts it, so no fall or
        // collision push can disturb the distances checked later.
        c.rb->isKinematic = true;
        c.rb->useGravity = false;
        c.go->AddComponent<BoxCollider>()->size = Vector3(2, 1, 4);
        if (vehicle) c.go->AddComponent<platform::CarController>();
        if (ranked) {
            c.ranking = c.go->AddComponent<CarRankingScript>();
            c.label = GameObject::New(name + "Label")->AddComponent<platform::Text>();
            c.ranking->positionText = c.label;
        }
        // Parks the car 200 units behind the origin, clear of the checkpoint and finish triggers,
        // which sit at z 0 or beyond. A car therefore enters a trigger only when a test places it
        // there.
        c.Place(Vector3(0, 0, -200));
        return c;
    }

    static CheckPointDetectionScript* MakeCheckpoint(int n, Vector3 at, const char* name = nullptr) {
        GameObject* go = GameObject::New(name ? name : "CheckPoint" + std::to_string(n));
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        // Ten units wide, so two cars 2 units wide fit side by side at x -3 and 3, covering -4 to
        // -2 and 2 to 4 inside the -5 to 5 span.
        box->size = Vector3(10, 2, 1);
        box->isTrigger = true;
        auto* cp = go->AddComponent<CheckPointDetectionScript>();
        cp->checkPointNumber = n;
        return cp;
    }
};

TEST_F(RaceTest, CheckpointProgressRanksAheadOfCarsOnTheCheckpointBefore) {
    // A bare object with no trigger or script. Each car is expected to hold it as its last
    // checkpoint until it crosses a real one.
    GameObject* first = GameObject::New("FirstCheckPoint");
    CheckPointDetectionScript* cp1 = MakeCheckpoint(1, Vector3(0, 0, 0));
    CheckPointDetectionScript* cp2 = MakeCheckpoint(2, Vector3(0, 0, 50));
    int crossings = 0;
    cp2->onCrossed.AddListener([&] { ++crossings; });
    auto* manager = GameObject::New("Ranking")->AddComponent<RankingManagerScript>();
    std::vector<RaceCar> cars;
    for (const char* n : {"A", "B", "C"}) cars.push_back(MakeCar(n, "Car"));
    Frames(2);
    EXPECT_EQ(RankingManagerScript::instance, manager);
    ASSERT_EQ(manager->cars.size(), 3u);
    EXPECT_EQ(cars[0].ranking->lastCheckPoint.get(), first->transform());
    EXPECT_FALSE(cars[0].label->gameObject()->activeSelf()) << "no label before the race";
    // Equal progress keeps the order the cars were found in.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cars[i].ranking->position, i + 1);

    // A and B share checkpoint 1 while C jumps straight to checkpoint 2 without touching the
    // first, so the order found at the start has to be overturned by progress alone.
    cars[0].Place(Vector3(-3, 0, 0));
    cars[1].Place(Vector3(3, 0, 0));
    cars[2].Place(Vector3(0, 0, 50));
    Frames(2);
    EXPECT_EQ(cp2->carScript.get(), cars[2].ranking);
    EXPECT_EQ(crossings, 1);
    EXPECT_EQ(cars[2].ranking->lastCheckPoint.get(), cp2->transform());
    // Checkpoint number 2 is worth 2 x 100000, and the margin of 100 leaves room for the small
    // distance added since the crossing.
    EXPECT_GE(cars[2].ranking->distanceTravelled, 200000.0f);
    EXPECT_LT(cars[2].ranking->distanceTravelled, 200100.0f);
    EXPECT_EQ(cars[2].ranking->position, 1);
    EXPECT_EQ(cars[2].label->text, "1st");
    EXPECT_TRUE(cars[2].label->gameObject()->activeSelf());
    EXPECT_EQ(cars[0].ranking->position, 2);
    EXPECT_EQ(cars[1].label->text, "3rd");

    // Far from checkpoint 1, car B adds up per-frame distance until it
    // passes the 100000 between the checkpoints.
    cars[1].Place(Vector3(3, 0, 4000));
    Frames(20);
    EXPECT_EQ(cars[2].ranking->position, 1);
    Frames(20);
    EXPECT_GT(cars[1].ranking->distanceTravelled, cars[2].ranking->distanceTravelled);
    EXPECT_EQ(cars[1].ranking->position, 1);
    EXPECT_EQ(cars[1].label->text, "1st");

    // A "Player" body without a ranking component changes nothing.
    RaceCar stranger = MakeCar("Stranger", "Player", false);
    const float before = cars[2].ranking->distanceTravelled;
    // Overlaps checkpoint 2 while C is still inside it. The stored car and the crossing count must
    // both stay as C left them.
    stranger.Place(Vector3(0, 0, 50.2f));
    Frames(2);
    EXPECT_EQ(cp2->carScript.get(), cars[2].ranking);
    EXPECT_EQ(crossings, 1);
    EXPECT_GE(cars[2].ranking->distanceTravelled, before);

    // Checked without running another frame, since B is still far away and would start adding
    // distance again. Progress falls to about zero, not to the 100000 that crossing checkpoint 1
    // would give.
    manager->ResetDistance(cp1->GetComponent<BoxCollider>());
    for (auto& c : cars) {
        EXPECT_LT(c.ranking->distanceTravelled, 1.0f);
        EXPECT_EQ(c.ranking->lastCheckPoint.get(), cp1->transform());
    }
}

TEST_F(RaceTest, CountdownStepsByGameTimeAndFiresAtTheThirdStep) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused);
        // Both passes build objects with the same names, so the scene from the pass before is
        // cleared first.
        Clean();
        GameObject* go = GameObject::New("Countdown");
        auto* text = GameObject::New("Text", go->transform())->AddComponent<platform::Text>();
        auto* c = go->AddComponent<Countdown>();
        c->countdownTime = 3;
        c->countDelay = 1;
        c->countdownText = text;
        int fired = 0;
        c->onZero.AddListener([&] { ++fired; });
        Frames(1);
        EXPECT_EQ(text->text, "3");
        if (paused) {
            platform::Time::timeScale = 0.0f;
            // Five seconds of frames would cover all three one-second steps, so an unchanged text
            // and counter show that the countdown follows scaled time.
            Seconds(5);
            EXPECT_EQ(text->text, "3");
            EXPECT_FLOAT_EQ(c->countdownTime, 3.0f);
            EXPECT_EQ(fired, 0);
            continue;
        }
        std::vector<std::string> shown;
        for (int i = 0; i < 3; ++i) {
            Seconds(1);
            shown.push_back(text->text);
        }
        // The third step brings the counter to zero and fires the event, but the text keeps its
        // last "1" and a zero is not shown.
        EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "1"}));
        EXPECT_EQ(fired, 1);
        Seconds(3);
        EXPECT_EQ(fired, 1) << "the steps stop at zero";
        c->StartRace();
        // The two waits bracket a delay of about two seconds: the object is still active after 114
        // frames and hidden after 12 more.
        Seconds(1.9f);
        EXPECT_TRUE(go->activeSelf());
        Seconds(0.2f);
        EXPECT_FALSE(go->activeSelf());
    }
}

TEST_F(RaceTest, RaceStartHoldsTheCarsThroughTheIntro) {
    GameObject* path = GameObject::New("Path");
    // Three points 20 units apart form a straight path 40 units long, parented to the container
    // the follower reads.
    for (int i = 0; i < 3; ++i) GameObject::New("P" + std::to_string(i), path->transform())->transform()->SetPosition(Vector3(0, 0, 20.0f * i));
    GameObject* car = GameObject::New("AICar");
    auto* follower = car->AddComponent<platform::PathFollower>();
    follower->pathContainer = path->transform();
    auto* wheels = car->AddComponent<trafficCarWheelRotation>();
    GameObject* ui = GameObject::New("RaceUI");
    auto* start = GameObject::New("RaceStart")->AddComponent<RaceStart>();
    start->pathFollowers = {follower};
    start->Wheels = {wheels};
    start->UI = ui;
    start->AnimationTime = 2.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(wheels->speed, 0.0f);
    EXPECT_FALSE(ui->activeSelf());
    Seconds(2.1f);
    EXPECT_TRUE(ui->activeSelf());
    // The UI appears once the 2 second intro is over, but the cars are still held. They are
    // released at some point within the next second, so these are two separate stages.
    EXPECT_FALSE(follower->isMoving());
    Seconds(1.0f);
    EXPECT_TRUE(follower->isMoving());
    EXPECT_FLOAT_EQ(wheels->speed, 30.0f);
    start->StopCars();
    const float at = follower->distance();
    Seconds(0.5f);
    // The tolerance of 0.6 allows a little roll after the stop. At full speed the car would cover
    // far more in half a second.
    EXPECT_NEAR(follower->distance(), at, 0.6f);
    start->StartCars();
    Seconds(0.2f);
    // More than 3 units in 0.2 seconds takes an average of about 15 units per second, so the car
    // has to pick up speed again almost at once.
    EXPECT_GT(follower->distance(), at + 3.0f);
}

TEST_F(RaceTest, ComputerCarAtTheFinishIsRemovedAndThePlayerStillWins) {
    Level l = MakeLevel(100);
    Frames(1);
    l.gc->StartGameplay();
    GameObject* line = GameObject::New("Finish");
    line->transform()->SetPosition(Vector3(0, 0, 100));
    auto* box = line->AddComponent<BoxCollider>();
    box->size = Vector3(12, 3, 2);
    box->isTrigger = true;
    auto* finish = line->AddComponent<RacingFinish>();
    finish->levelManager = l.gc;
    auto* manager = GameObject::New("Ranking")->AddComponent<RankingManagerScript>();
    RaceCar ai = MakeCar("AI", "Car");
    RaceCar player = MakeCar("Player", "Player", true, true);
    Frames(2);
    EXPECT_TRUE(finish->LevelWon);
    // This reference turns false once the object is destroyed. The raw pointers inside ai do not,
    // so they must not be used after the car reaches the finish.
    platform::Ref<GameObject> aiCar = ai.go;
    ai.Place(Vector3(3, 0, 100));
    Frames(3);
    EXPECT_FALSE(aiCar) << "the computer car left the race";
    EXPECT_EQ(manager->cars.size(), 1u);
    // At z 99 the car's 4 unit length spans 97 to 101 and overlaps the finish trigger, which spans
    // 99 to 101.
    player.Place(Vector3(-3, 0, 99));
    Frames(2);
    EXPECT_TRUE(player.rb->isKinematic);
    Seconds(1);
    // The car was placed at x -3, so reaching 0 means the finish script moved it to the middle of
    // the line.
    EXPECT_NEAR(player.go->transform()->position().x, 0.0f, 1e-3f) << "held on the line";
    Seconds(3.2f);
    // The waits add up from the crossing: the clear camera has priority 20 by about 4.2 seconds,
    // and the level is finished by about 5.8.
    EXPECT_EQ(l.clearCamera->Priority, 20);
    Seconds(1.6f);
    EXPECT_TRUE(l.gc->levelFinished);
    EXPECT_FALSE(l.gc->levelfailed);
}
