// Parking spots and the checkpoint route on small scenes built in code: a
// kinematic box tagged "Player" with a car controller, trigger volumes for
// the bay and its corner sensors, checkpoints with box triggers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "level/CheckpointObject.h"
#include "level/Checkpoints.h"
#include "level/FinalParking.h"
#include "level/ParkingDirectionChecker.h"
#include "level/parkingCounter.h"
#include "menu/VehicleModificationsMenu.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "store/StoreKeys.h"

using platform::BoxCollider;
using platform::GameObject;
using platform::PlayerPrefs;
using platform::Quaternion;
using platform::Vector3;

namespace {

// Bundles the test vehicle's parts so tests can move it and read its body directly. The pointers
// are borrowed from the scene and go stale once the scene is cleaned, so a loop that calls Clean()
// has to build a new Car for each case.
struct Car {
    GameObject* go = nullptr;
    platform::Rigidbody* body = nullptr;
    platform::CarController* controller = nullptr;

    // Teleports the car instead of driving it. The transform and the rigid body get the same pose,
    // so scripts reading one and physics reading the other agree on the next frame. Yaw is in
    // degrees about the vertical axis: 0 faces +z, 180 faces -z.
    void Place(Vector3 p, float yaw = 0.0f) {
        Quaternion q = Quaternion::Euler(Vector3(0, yaw, 0));
        go->transform()->SetPositionAndRotation(p, q);
        body->SetPosition(p);
        body->SetRotation(q);
    }
};

// Handles to one built bay. `corners` lists just the sensors made by MakeSpot; a test that adds
// its own under `go` keeps track of them itself.
struct Spot {
    GameObject* go = nullptr;
    FinalParking* parking = nullptr;
    GameObject* image = nullptr;
    platform::Image* sign = nullptr;
    GameObject* reversePrompt = nullptr;
    std::vector<GameObject*> corners;
};

}  // namespace

class ParkingTest : public LevelFixture {
protected:
    // A level in play: a spot only counts once the player has started it.
    static Level MakeLevel(int levelTimer) {
        // The qualified name reaches the base fixture's builder. Unqualified, the call would find
        // this same function and recurse without end.
        Level l = LevelFixture::MakeLevel(levelTimer);
        Frames(1);
        l.gc->StartGameplay();
        return l;
    }

    // `size` is the full extent, not half of it: a bay of size (6, 2, 10) at the origin spans z
    // from -5 to 5. A trigger reports bodies entering it and does not block them.
    static BoxCollider* Box(GameObject* go, Vector3 size, bool trigger) {
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }

    // A 2 x 1 x 4 car, far from every volume until placed.
    static Car MakeCar(const char* tag = "Player") {
        Car c;
        c.go = GameObject::New("Car");
        c.go->tag = tag;
        c.body = c.go->AddComponent<platform::Rigidbody>();
        // A kinematic body without gravity stays exactly where Place() puts it, so collisions and
        // falling cannot disturb the distances the tests compute.
        c.body->isKinematic = true;
        c.body->useGravity = false;
        Box(c.go, Vector3(2, 1, 4), false);
        c.controller = c.go->AddComponent<platform::CarController>();
        c.Place(Vector3(0, 0, -50));
        return c;
    }

    // A bay around the origin facing +z; `held` corner sensors lie under a
    // car placed at the origin, `far` more lie away from it.
    static Spot MakeSpot(int held, int far = 0) {
        // `held` may be at most 5, the number of entries in `under`. The counts decide whether the
        // bay can complete: parking takes more than three covered sensors, so MakeSpot(0) builds a
        // bay that measures but does not finish.
        Spot s;
        s.go = GameObject::New("Spot");
        Box(s.go, Vector3(6, 2, 10), true);
        s.image = GameObject::New("ParkingImage");
        s.sign = GameObject::New("parkingSign", s.image->transform())->AddComponent<platform::Image>();
        s.reversePrompt = GameObject::New("ParkInReverse");
        // Starts hidden, so a test that later finds it active knows the spot itself showed it.
        s.reversePrompt->SetActive(false);
        // The car's footprint reaches 1 m sideways and 2 m lengthways. A 0.3 m sensor centred at
        // (0.8, 1.8) ends at 0.95 and 1.95, so it lies wholly underneath; the fifth sits in the
        // middle.
        const Vector3 under[] = {{0.8f, 0, 1.8f}, {-0.8f, 0, 1.8f}, {0.8f, 0, -1.8f}, {-0.8f, 0, -1.8f}, {0, 0, 0}};
        for (int i = 0; i < held + far; ++i) {
            GameObject* c = GameObject::New("Corner" + std::to_string(i), s.go->transform());
            // Far sensors start at x = 20 and spread by index: with held = 3 and far = 1, the one
            // at i = 3 lands at x = 35, well clear of a car at the origin. The spot is still at
            // the origin here, so these world positions are also offsets that follow it when a
            // test moves or turns it.
            c->transform()->SetPosition(i < held ? under[i] : Vector3(20.0f + 5.0f * i, 0, 0));
            Box(c, Vector3(0.3f, 0.3f, 0.3f), true);
            c->AddComponent<parkingCounter>();
            s.corners.push_back(c);
        }
        // The corner sensors exist before this component is added, and its fields are filled
        // before the function returns. No frame runs in between, so callers can still override a
        // field, such as MidPoint, before they advance time.
        s.parking = s.go->AddComponent<FinalParking>();
        s.parking->MidPoint = Vector3(0, 0, 0);
        s.parking->minimumDistance = 0.5f;
        s.parking->fill_value = 1.0f;
        s.parking->ParkingImage = s.image;
        s.parking->parkingSign = s.sign;
        s.parking->ParkInReverse = s.reversePrompt;
        return s;
    }

    // Stands in for a driven route by storing the flag a finished one leaves behind, so bay tests
    // need no Checkpoints object.
    static void OpenRoute() { PlayerPrefs::SetInt(StoreKeys::AllCheckpoints, 1); }
    // Turns seconds into frames at 60 per second. Adding 0.5 before the cast rounds to the nearest
    // frame: 0.8 s gives 48 frames even if the float product falls just short of 48.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(ParkingTest, ClosedRouteIgnoresACarStandingInTheBay) {
    Level l = MakeLevel(100);
    PlayerPrefs::SetInt(StoreKeys::AllCheckpoints, 0);
    Spot s = MakeSpot(4);
    Car car = MakeCar();
    Frames(2);
    car.Place(Vector3(0, 0, 0));
    // Three times the 1 s that parking takes, so a false `reached` means the entry was ignored and
    // not that completion is still pending.
    Seconds(3);
    EXPECT_FALSE(s.parking->startTimer);
    EXPECT_FALSE(FinalParking::reached);
    EXPECT_EQ(FinalParking::colliderCount, 0) << "sensors are forgotten while not measuring";
    EXPECT_NE(l.clearCamera->Priority, 20);
}

TEST_F(ParkingTest, ParksOnlyWithMoreThanThreeCornerSensors) {
    struct Case { int held; int far; bool parks; };
    // The first case has four sensors in the scene but just three under the car. It shows that
    // covered sensors are counted, not existing ones. The fifth in the last case shows that more
    // than four is accepted too.
    for (Case c : {Case{3, 1, false}, Case{4, 0, true}, Case{5, 0, true}}) {
        SCOPED_TRACE(c.held);
        // `reached` and `colliderCount` are static, shared by every spot, so each case starts
        // again from a clean scene instead of on top of the last one's state.
        Clean();
        Level l = MakeLevel(100);
        OpenRoute();
        Spot s = MakeSpot(c.held, c.far);
        Car car = MakeCar();
        // The car stays outside while the new objects get their first frames. Moving it in
        // afterwards makes the arrival a genuine trigger entry.
        Frames(2);
        car.Place(Vector3(0, 0, 0));
        Seconds(0.5f);
        EXPECT_TRUE(s.parking->startTimer);
        EXPECT_FALSE(FinalParking::reached) << "the 1 s runs from the entry";
        // 0.5 s and 0.6 s make 1.1 s since the entry, just past the 1 s needed.
        Seconds(0.6f);
        EXPECT_EQ(FinalParking::reached, c.parks);
        EXPECT_EQ(l.clearCamera->Priority == 20, c.parks);
        // Now 3.1 s after the entry. Completion at 1 s plus the 1.5 s delay puts the finish at 2.5
        // s, so it is due by now in the parking cases.
        Seconds(2);
        EXPECT_EQ(l.gc->levelFinished, c.parks) << "LevelCleared follows 1.5 s later";
        if (c.parks) {
            EXPECT_TRUE(l.levelClearDialogue->activeSelf());
        }
    }
}

TEST_F(ParkingTest, RewindFlagHoldsCompletion) {
    Level l = MakeLevel(100);
    OpenRoute();
    // Just the second argument differs from the call that clears the checks below, and it alone is
    // enough to make GetRewindClearChecks() return true.
    PlayerPrefsManager::SetRewindClearChecks(false, true, false);
    ASSERT_TRUE(PlayerPrefsManager::GetRewindClearChecks());
    Spot s = MakeSpot(4);
    Car car = MakeCar();
    Frames(2);
    car.Place(Vector3(0, 0, 0));
    Seconds(4);
    EXPECT_FALSE(FinalParking::reached);
    EXPECT_NE(l.clearCamera->Priority, 20);
    PlayerPrefsManager::SetRewindClearChecks(false, false, false);
    // Two frames are far short of 1 s, so completing here proves that the flag held back the
    // result without restarting the timer. The car has not moved since its entry.
    Frames(2);
    EXPECT_TRUE(FinalParking::reached);
    EXPECT_EQ(l.clearCamera->Priority, 20);
}

TEST_F(ParkingTest, LeavingResetsTimerAndReentryTakesNewMaxDistance) {
    MakeLevel(100);
    OpenRoute();
    // Without sensors the bay cannot complete, which leaves the timer, the bar and the entry
    // distance to be watched on their own.
    Spot s = MakeSpot(0);
    s.parking->MidPoint = Vector3(0, 0, 3);
    Car car = MakeCar();
    Frames(2);
    car.Place(Vector3(0, 0, 0));
    Seconds(0.8f);
    EXPECT_TRUE(s.parking->startTimer);
    // The distance runs from the body's centre of mass, not from its transform. The tight check
    // follows that definition; the loose one below confirms the value is the expected 3 m.
    EXPECT_NEAR(s.parking->maxDistance, Vector3::Distance(car.body->worldCenterOfMass(), Vector3(0, 0, 3)), 1e-3f);
    EXPECT_NEAR(s.parking->maxDistance, 3.0f, 0.1f);
    EXPECT_GT(s.parking->timer, 0.5f);
    EXPECT_TRUE(s.image->activeSelf());

    car.Place(Vector3(0, 0, -50));
    Frames(2);
    EXPECT_FALSE(s.parking->startTimer);
    EXPECT_FLOAT_EQ(s.parking->timer, 0.0f);
    EXPECT_FLOAT_EQ(s.sign->fillAmount(), 0.0f);
    EXPECT_FALSE(s.image->activeSelf());

    // Enters 2 m from the mid point, nearer than the first time. If `maxDistance` were kept as a
    // running maximum it would stay at 3, so reading 2 shows each entry replaces it.
    car.Place(Vector3(0, 0, 1));
    Frames(2);
    EXPECT_TRUE(s.parking->startTimer);
    EXPECT_NEAR(s.parking->maxDistance, Vector3::Distance(car.body->worldCenterOfMass(), Vector3(0, 0, 3)), 1e-3f);
    EXPECT_NEAR(s.parking->maxDistance, 2.0f, 0.1f);
    // Two frames are about 0.03 s, so the timer started from zero and did not resume at 0.8 s.
    EXPECT_LT(s.parking->timer, 0.1f);
}

TEST_F(ParkingTest, BarFollowsDistanceToMidPoint) {
    MakeLevel(100);
    OpenRoute();
    Spot s = MakeSpot(1);
    s.parking->MidPoint = Vector3(0, 0, 1);
    s.parking->minimumDistance = 0.25f;
    s.parking->fill_value = 0.8f;
    Car car = MakeCar();
    Frames(2);
    car.Place(Vector3(0, 0, -1));  // enters 2 m from the mid point
    Frames(3);
    const float entry = Vector3::Distance(car.body->worldCenterOfMass(), s.parking->MidPoint);
    // An assertion, because the expected bar value below divides by this entry distance and would
    // mean nothing if the spot had stored another one.
    ASSERT_NEAR(s.parking->maxDistance, entry, 1e-3f);
    // One sensor at z = 1.8 is under a car at z in [-3, 1] only from z = -0.2 on.
    car.Place(Vector3(0, 0, 0));  // 1 m from the mid point, one sensor held
    Frames(3);
    EXPECT_EQ(FinalParking::colliderCount, 1);
    const float d = Vector3::Distance(car.body->worldCenterOfMass(), s.parking->MidPoint);
    EXPECT_NEAR(d, 1.0f, 0.1f);
    // With entry = 2, d = 1, a minimum distance of 0.25 and a fill value of 0.8, this is 0.8 * (2
    // - 1 + 0.25) / 2 = 0.5. The bar grows as the car nears the mid point, and the minimum
    // distance gives it a head start.
    EXPECT_NEAR(s.sign->fillAmount(), 0.8f * (entry - d + 0.25f) / entry, 1e-3f);
}

TEST_F(ParkingTest, ReverseBayEnteredNoseFirstPromptsAndNeverMeasures) {
    MakeLevel(100);
    OpenRoute();
    Spot s = MakeSpot(4);
    s.parking->reverseParking = true;
    // The sensors are children and turn with the bay, but their four positions are symmetric about
    // its centre. The same four places stay covered, and only the bay's facing changes.
    s.go->transform()->SetRotation(Quaternion::Euler(Vector3(0, 180, 0)));  // bay faces -z
    Car car = MakeCar();
    Frames(2);
    car.Place(Vector3(0, 0, 0), 0.0f);  // facing +z: nose first
    Seconds(2);
    EXPECT_TRUE(s.reversePrompt->activeSelf());
    EXPECT_FALSE(s.parking->startTimer);
    EXPECT_FALSE(FinalParking::reached);

    // The car has to leave first: the direction is judged on entry, and this also shows that
    // leaving hides the prompt.
    car.Place(Vector3(0, 0, -50), 0.0f);
    Frames(2);
    EXPECT_FALSE(s.reversePrompt->activeSelf());
    // The car now faces the same way as the turned bay, which is what a reverse bay accepts. 1.2 s
    // then covers the 1 s timer.
    car.Place(Vector3(0, 0, 0), 180.0f);  // backwards into the bay
    Seconds(1.2f);
    EXPECT_FALSE(s.reversePrompt->activeSelf());
    EXPECT_TRUE(FinalParking::reached);
}

TEST_F(ParkingTest, DirectionCheckerByYawDifference) {
    // No frame runs in this test. The checker is called directly, so each answer and prompt state
    // comes from that one call.
    Spot s = MakeSpot(0);
    GameObject* vehicle = GameObject::New("Vehicle");
    GameObject* prompt = GameObject::New("WrongDirection");
    auto* checker = GameObject::New("Checker")->AddComponent<ParkingDirectionChecker>();
    checker->_finalParking = s.go;
    checker->_playerRef = vehicle;
    checker->WrongDirection = prompt;
    // Turning the bay by 10 degrees separates the yaw difference from the vehicle's own yaw: 99 is
    // accepted although it is over 90, because it is 89 from the bay.
    s.go->transform()->SetRotation(Quaternion::Euler(Vector3(0, 10, 0)));
    struct Case { float vehicleYaw; bool correct; };
    // The limit is 90 degrees either way, itself excluded. Yaw 99 differs by 89 and passes, 100
    // differs by 90 and fails. On the other side 280 is 90 away and fails, while 281 is 89 away
    // and passes, so the difference has to wrap at 360.
    for (Case c : {Case{10, true}, Case{99, true}, Case{100, false}, Case{190, false}, Case{280, false},
                   Case{281, true}, Case{5, true}}) {
        SCOPED_TRACE(c.vehicleYaw);
        vehicle->transform()->SetRotation(Quaternion::Euler(Vector3(0, c.vehicleYaw, 0)));
        // The query has a side effect: it also shows or hides the prompt to match its answer, so
        // the two checks belong together and in this order.
        EXPECT_EQ(checker->IsParkingCorrect(), c.correct);
        EXPECT_EQ(prompt->activeSelf(), !c.correct);
    }
    checker->PromptMsgOff();
    EXPECT_FALSE(prompt->activeSelf());
}

TEST_F(ParkingTest, WrongWaySpotIgnoresEntryAndExitHidesPrompt) {
    MakeLevel(100);
    OpenRoute();
    Spot s = MakeSpot(4);
    GameObject* prompt = GameObject::New("WrongDirection");
    prompt->SetActive(false);
    auto* checker = GameObject::New("Checker")->AddComponent<ParkingDirectionChecker>();
    checker->_finalParking = s.go;
    checker->WrongDirection = prompt;
    s.parking->_directionChecker = checker;
    Car car = MakeCar();
    // Set once the car exists but before the first frame, so the checker has a vehicle to compare
    // by the time the car enters.
    checker->_playerRef = car.go;
    Frames(2);
    car.Place(Vector3(0, 0, 0), 180.0f);
    Seconds(2);
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_FALSE(s.parking->startTimer);
    // The car leaves with its wrong heading unchanged, so the prompt disappears because of the
    // exit and not because the heading came right.
    car.Place(Vector3(0, 0, -50), 180.0f);
    Frames(2);
    EXPECT_FALSE(prompt->activeSelf());
}

TEST_F(ParkingTest, HealthCounterAndPrompt) {
    GameObject* panel = GameObject::New("HealthPanel");
    auto* label = GameObject::New("HealthText")->AddComponent<platform::Text>();
    auto* checker = GameObject::New("Checker")->AddComponent<ParkingDirectionChecker>();
    checker->HealthPanel = panel;
    checker->HealthText = label;
    // The count is read after a frame has run. From 3 each call takes one off, and the label shows
    // what is left out of three.
    Frames(1);
    EXPECT_EQ(checker->counter, 3);
    checker->ReducePlayerHealth();
    EXPECT_EQ(label->text, "2/3");
    checker->ReducePlayerHealth();
    EXPECT_EQ(label->text, "1/3");
    Seconds(3.5f);  // StopAnim without an animation is harmless
}

TEST_F(ParkingTest, ChainStageHandsOverAndLeavesBluePrint) {
    Level l = MakeLevel(100);
    OpenRoute();
    GameObject* stage1 = GameObject::New("Stage1");
    GameObject* stage2 = GameObject::New("Stage2");
    GameObject* route1 = GameObject::New("Route1");
    GameObject* route2 = GameObject::New("Route2");
    GameObject* text = GameObject::New("NextParkingText");
    for (GameObject* o : {stage2, route2, text}) o->SetActive(false);
    Spot s = MakeSpot(4);
    // As a child of stage1 the spot is switched off together with its stage at the hand-over, so
    // the stage change reaches the very object that starts it.
    s.go->transform()->SetParent(stage1->transform());
    // Selects the hand-over to the next stage in place of clearing the level; the camera and
    // `levelFinished` checks below confirm the clear did not run.
    s.parking->isCallLevelClear = false;
    s.parking->thisObjective = stage1;
    s.parking->nextObjective = stage2;
    s.parking->prevCheckpointSystem = route1;
    s.parking->nextCheckpointSystem = route2;
    s.parking->nextParkingText = text;
    auto bluePrintTemplate = GameObject::NewTemplate("BluePrint");
    // This pointer is borrowed. `bluePrintTemplate` owns the object and must stay in scope until
    // the car has parked and the copy has been dropped.
    GameObject* bluePrint = bluePrintTemplate.get();
    Car car = MakeCar();
    car.go->AddComponent<VehicleModificationsMenu>()->CarBluePrint = bluePrint;
    Frames(2);
    car.Place(Vector3(0, 0, 0), 0.0f);
    Seconds(1.2f);
    ASSERT_TRUE(FinalParking::reached);
    EXPECT_FALSE(stage1->activeSelf());
    EXPECT_TRUE(stage2->activeSelf());
    EXPECT_FALSE(route1->activeSelf());
    EXPECT_TRUE(route2->activeSelf());
    EXPECT_TRUE(text->activeSelf());
    VehicleModificationsMenu* drop = car.go->GetComponent<VehicleModificationsMenu>();
    ASSERT_TRUE(drop->lastBluePrint);
    EXPECT_LT(Vector3::Distance(drop->lastBluePrint->transform()->position(), Vector3(0, 0, 0)), 1e-3f);
    EXPECT_NE(l.clearCamera->Priority, 20);
    // Long enough for the text to go, although the spot that showed it is inactive by now, and
    // longer than the 1.5 s after which a clearing spot would have finished the level.
    Seconds(4);
    EXPECT_FALSE(text->activeSelf());
    EXPECT_FALSE(l.gc->levelFinished);

    // The next stage's start gives fresh shared counters.
    Spot next = MakeSpot(0);
    // stage2 is already active, so the new spot starts within the next two frames. `reached` is
    // static and still true from the first stage until that start resets it.
    next.go->transform()->SetParent(stage2->transform());
    Frames(2);
    EXPECT_FALSE(FinalParking::reached);
}

namespace {

// `green` keeps the very material given to the route, because Green() recognises it by identity.
// `points` and `walls` keep the objects in creation order for the checks.
struct Route {
    Checkpoints* route = nullptr;
    platform::AudioSource* sound = nullptr;
    std::vector<GameObject*> points;
    std::vector<platform::MeshRenderer*> walls;
    std::shared_ptr<platform::Material> green;
};

}  // namespace

class CheckpointRouteTest : public ParkingTest {
protected:
    // Checkpoints at z = 10, 20, 30 ... across the road, two bay walls.
    static Route MakeRoute(int count) {
        Route r;
        GameObject* go = GameObject::New("Checkpoints");
        r.route = go->AddComponent<Checkpoints>();
        r.sound = go->AddComponent<platform::AudioSource>();
        r.sound->clip = platform::AudioClip::Create("checkpoint", 44100, 1, 44100);
        r.green = std::make_shared<platform::Material>();
        r.route->Green = r.green;
        for (int i = 0; i < count; ++i) {
            GameObject* p = GameObject::New("Checkpoint" + std::to_string(i));
            p->transform()->SetPosition(Vector3(0, 0, 10.0f * (i + 1)));
            Box(p, Vector3(8, 2, 1), true);
            p->AddComponent<platform::MeshRenderer>();
            p->AddComponent<CheckpointObject>();
            r.route->Checkpoint.push_back(p);
            r.points.push_back(p);
        }
        for (int i = 0; i < 2; ++i) {
            GameObject* w = GameObject::New("Wall" + std::to_string(i));
            r.walls.push_back(w->AddComponent<platform::MeshRenderer>());
            r.route->parkingWalls.push_back(w);
        }
        return r;
    }
    // Compares pointers, not colours: a different material of the same green would not match.
    static bool Green(platform::MeshRenderer* r, const Route& route) { return r->sharedMaterial() == route.green; }
    // Jumps to z and back without passing the points between, so one call touches a single
    // checkpoint. Going back to z = -50 completes the exit, which makes the next call a new entry.
    static void Cross(Car& c, float z) {
        c.Place(Vector3(0, 0, z));
        Frames(2);
        c.Place(Vector3(0, 0, -50));
        Frames(2);
    }
};

TEST_F(CheckpointRouteTest, ThreeCheckpointsOpenTheSpotAndTurnTheWallsGreen) {
    Level l = MakeLevel(100);
    Route r = MakeRoute(3);
    Spot s = MakeSpot(4);
    // Moves the bay to z from -105 to -95, away from both the route and the resting place at z =
    // -50, so neither a crossing nor a parked car touches it by chance.
    s.go->transform()->SetPosition(Vector3(0, 0, -100));
    Car car = MakeCar();
    Car trailer = MakeCar("Trailer");
    Frames(2);
    // The default of -1 tells a stored 0 from a missing key: the route has to write the closed
    // state itself when it starts.
    EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::AllCheckpoints, -1), 0);

    // Out of order: the second checkpoint's trigger is off.
    Cross(car, 20);
    EXPECT_EQ(r.route->counter, 0);

    Cross(car, 10);
    EXPECT_EQ(r.route->counter, 1);
    EXPECT_FALSE(r.points[0]->activeSelf());
    EXPECT_TRUE(Green(r.points[1]->GetComponent<platform::MeshRenderer>(), r));
    Cross(trailer, 20);  // a trailer counts like the vehicle
    EXPECT_EQ(r.route->counter, 2);

    // Before the last checkpoint the spot ignores the vehicle.
    car.Place(Vector3(0, 0, -100));
    // Longer than the 1 s a bay needs, so an open spot would have completed by now.
    Seconds(1.5f);
    EXPECT_FALSE(s.parking->startTimer);
    EXPECT_FALSE(Green(r.walls[0], r));
    // Leaves the bay again, since the parking at the end needs a new entry after the route has
    // opened.
    car.Place(Vector3(0, 0, -50));
    Frames(2);

    Cross(car, 30);
    EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::AllCheckpoints), 1);
    EXPECT_TRUE(Green(r.walls[0], r));
    EXPECT_TRUE(Green(r.walls[1], r));
    EXPECT_TRUE(r.route->finished());

    car.Place(Vector3(0, 0, -100));
    Seconds(1.2f);
    EXPECT_TRUE(FinalParking::reached);
    EXPECT_EQ(l.clearCamera->Priority, 20);
}

TEST_F(CheckpointRouteTest, BodiesCrossingTogetherCountOnce) {
    // No level is started here: the route counts crossings without the gameplay that a bay waits
    // for.
    Route r = MakeRoute(3);
    Car car = MakeCar();
    Car trailer = MakeCar("Trailer");
    Frames(2);
    car.Place(Vector3(0, 0, 10));
    trailer.Place(Vector3(0, 0, 10));
    Frames(2);
    // Both bodies enter in the same frames. If each counted, the second would also use up the next
    // checkpoint, giving 2 and switching off points[1].
    EXPECT_EQ(r.route->counter, 1);
    EXPECT_TRUE(r.points[1]->activeSelf());
}

TEST_F(CheckpointRouteTest, CheckpointSoundFollowsTheSoundSetting) {
    for (int sound : {0, 1}) {
        SCOPED_TRACE(sound);
        Clean();
        PlayerPrefs::SetInt(StoreKeys::Sound, sound);
        Route r = MakeRoute(2);
        Car car = MakeCar();
        Frames(2);
        car.Place(Vector3(0, 0, 10));
        Frames(2);
        EXPECT_EQ(r.route->counter, 1);
        // The setting is inverted: 0 means sound on and 1 means off. The crossing itself counts
        // either way.
        EXPECT_EQ(r.sound->isPlaying(), sound == 0);
    }
}

TEST_F(CheckpointRouteTest, EmptyFirstEntryOpensTheSpotAtOnce) {
    // Stored as closed first, so the 1 read below can only have been written by the route as it
    // started.
    PlayerPrefs::SetInt(StoreKeys::AllCheckpoints, 0);
    auto* route = GameObject::New("Checkpoints")->AddComponent<Checkpoints>();
    route->Checkpoint.push_back(nullptr);
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::AllCheckpoints), 1);
}

TEST_F(CheckpointRouteTest, ClearingThroughASpotTurnsTheWallsGreen) {
    MakeLevel(100);
    Route r = MakeRoute(1);
    // MakeRoute() is used here for its walls and material. The list is emptied before the first
    // frame, so the route starts with a null first entry and has nothing to drive.
    r.route->Checkpoint.clear();  // no route: the spot is open
    r.route->Checkpoint.push_back(nullptr);
    Spot s = MakeSpot(4);
    Car car = MakeCar();
    Frames(2);
    car.Place(Vector3(0, 0, 0));
    Seconds(1.2f);
    ASSERT_TRUE(FinalParking::reached);
    // One more frame lets the route respond to the parking. `isPark` is static, so if it stayed
    // true it would carry over into the next scene.
    Frames(1);
    EXPECT_TRUE(Green(r.walls[0], r));
    EXPECT_FALSE(Checkpoints::isPark);
}

TEST_F(CheckpointRouteTest, RealVehicleCrossesOnceAndParks) {
    Level l = MakeLevel(100);
    Route r = MakeRoute(2);
    Spot s = MakeSpot(0);
    // Placed for the prefab's own colliders instead of the 2 x 1 x 4 box, so they sit higher and
    // closer in than MakeSpot's. There are exactly four, the least that parks, so every one has to
    // be touched.
    const Vector3 corners[] = {{0.6f, 0.45f, 1.4f}, {-0.6f, 0.45f, 1.4f}, {0.6f, 0.45f, -1.4f}, {-0.6f, 0.45f, -1.4f}};
    for (Vector3 p : corners) {
        GameObject* c = GameObject::New("Corner", s.go->transform());
        c->transform()->SetPosition(p);
        Box(c, Vector3(0.2f, 0.2f, 0.2f), true);
        c->AddComponent<parkingCounter>();
    }
    GameObject* prefab = platform::Resources::LoadPrefab("vehicles/Vehicle0");
    ASSERT_NE(prefab, nullptr);
    Car car;
    car.go = platform::Instantiate(prefab, Vector3(0, 0, -50), Quaternion::Euler(Vector3(0, 0, 0)));
    car.body = car.go->GetComponent<platform::Rigidbody>();
    // MakeCar() is bypassed, so the prefab's body needs the same settings by hand; otherwise
    // physics would move it between placements.
    car.body->isKinematic = true;
    car.body->useGravity = false;
    car.controller = car.go->GetComponent<platform::CarController>();
    Frames(2);
    Cross(car, 10);
    EXPECT_EQ(r.route->counter, 1) << "four bodies tagged \"Player\" cross as one vehicle";
    Cross(car, 20);
    EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::AllCheckpoints), 1);
    car.Place(Vector3(0, 0, 0));
    Seconds(1.3f);
    EXPECT_TRUE(FinalParking::reached);
    EXPECT_EQ(l.clearCamera->Priority, 20);
}
