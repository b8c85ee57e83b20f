// The level's trigger components on small scenes built in code: clears,
// tutorials, warning panels, gates and the bay sensor.
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "level/AICarParked.h"
#include "level/AutoLevelClr.h"
#include "level/BrakeCollider.h"
#include "level/CannotParkHere.h"
#include "level/CarBlueprint.h"
#include "level/LevelClearCollider.h"
#include "level/NextLevelLoader.h"
#include "level/ParkingGate.h"
#include "level/ParkingSensor.h"
#include "level/ReverseParkPopup.h"
#include "level/SteerControlSelector.h"
#include "level/TextGenOnCollider.h"
#include "level/TutorialEngine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/vehiclekit/VehicleSettings.h"
#include "store/StoreKeys.h"

using namespace platform;

namespace {

// Runs the trigger components one at a time, or two sharing a volume, on scenes made from scratch.
// A component sits on a trigger box at the origin, a tagged body is moved in or out, and after
// some frames or seconds the test reads panels, prefs, the clock or camera priority. References
// are set right after a component is added, before any frame runs, so its start code finds them in
// place. Tests that loop over cases call Clean() first, so that nothing from one case reaches the
// next.
class LevelTriggersTest : public LevelFixture {
protected:
    // A trigger volume of 4 x 2 x 4 at the origin carrying component T.
    template <class T>
    static T* Trigger(const char* name = "Trigger") {
        // T goes on last, so the trigger box is already there when the component is added.
        GameObject* o = GameObject::New(name);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = Vector3(4, 2, 4);
        box->isTrigger = true;
        return o->AddComponent<T>();
    }
    // A 1 m kinematic body, far from every volume until moved.
    static GameObject* Body(const char* tag) {
        GameObject* o = GameObject::New(tag);
        o->tag = tag;
        // Trigger events need a Rigidbody on at least one side, and the volumes have none, so the
        // moving body brings it. Kinematic and without gravity, it stays exactly where the test
        // puts it.
        auto* rb = o->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        o->AddComponent<BoxCollider>()->size = Vector3(1, 1, 1);
        // At z = -40 the body's near face is at -39.5 and the volume's at -2, so 37.5 m lie
        // between them.
        o->transform()->SetPosition(Vector3(0, 0, -40));
        return o;
    }
    // The body jumps straight to the centre of the volume; the frames let physics notice the
    // overlap and deliver the enter event before the caller checks anything.
    static void MoveIn(GameObject* body) {
        body->transform()->SetPosition(Vector3(0, 0, 0));
        Frames(3);
    }
    static void MoveOut(GameObject* body) {
        body->transform()->SetPosition(Vector3(0, 0, -40));
        Frames(3);
    }
    // Panels start inactive, so finding one active later proves that the component under test
    // showed it.
    static GameObject* Hidden(const char* name) {
        GameObject* o = GameObject::New(name);
        o->SetActive(false);
        return o;
    }
};

TEST_F(LevelTriggersTest, TheBrakeTutorialFreezesTheLevelUntilResumedAndComesOnce) {
    auto* brake = Trigger<BrakeCollider>();
    brake->BrakeTutorialPanel = Hidden("BrakeTutorialPanel");
    GameObject* btn = GameObject::New("BrakeBtn");
    auto* pulse = btn->AddComponent<TweenAnimation>();
    pulse->animationType = TweenAnimation::AnimationType::Scale;
    pulse->endValueV3 = Vector3(1.2f, 1.2f, 1.2f);
    pulse->loops = -1;
    // With autoPlay off, the IsPlaying check below can only pass if the brake trigger itself
    // starts the pulse.
    pulse->autoPlay = false;
    brake->BrakeBtn = pulse;
    GameObject* car = Body("Player");
    Frames(2);

    MoveIn(car);
    EXPECT_TRUE(brake->BrakeTutorialPanel->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(pulse->tween().IsPlaying());
    const float frozen = Time::time;
    // Frames still run at time scale 0, but they add nothing to game time, so the two readings
    // must be exactly equal.
    Frames(60);
    EXPECT_EQ(Time::time, frozen) << "game time stands while the prompt shows";

    brake->Resume();
    EXPECT_FALSE(brake->BrakeTutorialPanel->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(pulse->tween().IsActive());
    // The car has to leave first: only a new entry could bring the prompt up again.
    MoveOut(car);
    MoveIn(car);
    EXPECT_FALSE(brake->BrakeTutorialPanel->activeSelf()) << "no second prompt in the same level";
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(LevelTriggersTest, AutoLevelClrClearsAfterTwentyAndAHalfSecondsUnlessFailedFirst) {
    struct Case {
        const char* name;
        float failAt;  // < 0: never
        bool cleared;
    };
    for (Case c : {Case{"clean drive", -1.0f, true}, Case{"failed at 10 s", 10.0f, false}}) {
        SCOPED_TRACE(c.name);
        Clean();
        Level l = MakeLevel(100);
        Trigger<AutoLevelClr>()->_gameManager = l.gc;
        if (c.failAt >= 0.0f) {
            Engine::Advance(c.failAt);
            l.gc->gameOver();
            // Time runs on, as after a restart of the clock: only the failure may hold the clear back.
            Time::timeScale = 1.0f;
        }
        // Both cases reach 21.4 s in total: the clean drive in one go, the failed one as 10 s
        // before the failure and 11.4 s after it.
        Engine::Advance(21.4f - (c.failAt >= 0.0f ? c.failAt : 0.0f));
        EXPECT_FALSE(l.levelClearDialogue->activeSelf()) << "not before 21.5 s";
        // This passes the 21.5 s mark, at 21.6 s. The clean drive must show the dialogue now,
        // while the failed one must still not.
        Engine::Advance(0.2f);
        EXPECT_EQ(l.levelClearDialogue->activeSelf(), c.cleared);
    }
}

TEST_F(LevelTriggersTest, SteerControlSelectorPicksTheWheelOnlyInTheFirstLevelAfterInstall) {
    Level l = MakeLevel(100);
    // Control 1 is the steering wheel and 0 the buttons. The FirstTaimm pref remembers that the
    // first pick has been made.
    Trigger<SteerControlSelector>()->_gameManager = l.gc;
    Frames(2);
    EXPECT_EQ(PlayerPrefsManager::GetControls(), 1);
    EXPECT_EQ(VehicleSettings::mobileController, MobileController::SteeringWheel);
    EXPECT_EQ(PlayerPrefs::GetInt(std::string(StoreKeys::FirstTaimm)), 1);

    // The player goes back to buttons; the next level with the selector keeps them.
    PlayerPrefsManager::SetControls(0);
    // A second selector runs its start code with FirstTaimm already at 1, so it must leave the
    // player's choice of 0 alone.
    Trigger<SteerControlSelector>("Again")->_gameManager = l.gc;
    Frames(2);
    EXPECT_EQ(PlayerPrefsManager::GetControls(), 0);
}

TEST_F(LevelTriggersTest, AICarParkedFailsForTheComputerCarAndStandsDownForThePlayer) {
    struct Case {
        const char* tag;
        bool failed;
    };
    for (Case c : {Case{"AIVehicle", true}, Case{"Player", false}}) {
        SCOPED_TRACE(c.tag);
        Clean();
        auto* bay = Trigger<AICarParked>("AIBay");
        // The panel is kept in a local because the bay is gone once it has acted, so it can't be
        // reached through the bay afterwards.
        GameObject* panel = Hidden("CustomLevelFailedPanel");
        bay->CustomLevelFailedPanel = panel;
        GameObject* car = Body(c.tag);
        Frames(2);
        MoveIn(car);
        EXPECT_EQ(panel->activeSelf(), c.failed);
        EXPECT_EQ(GameObject::Find("AIBay"), nullptr) << "the trigger acts once and goes";
    }
    // Another tag does nothing.
    Clean();
    auto* bay = Trigger<AICarParked>("AIBay");
    bay->CustomLevelFailedPanel = Hidden("CustomLevelFailedPanel");
    Frames(2);
    MoveIn(Body("Car"));
    EXPECT_NE(GameObject::Find("AIBay"), nullptr);
    EXPECT_FALSE(bay->CustomLevelFailedPanel->activeSelf());
}

TEST_F(LevelTriggersTest, ParkingGateSwingsOpenOverTwoSecondsOnEntryAndClosedOnExit) {
    auto* gate = Trigger<ParkingGate>();
    GameObject* arm = GameObject::New("Arm");
    gate->DandatoOpen = arm;
    gate->open = Vector3(0, 0, 80);
    gate->close = Vector3(0, 0, 0);
    GameObject* car = Body("Car");
    Frames(2);
    // Reads the arm's angle afresh on each call, in degrees about z.
    auto z = [&] { return arm->transform()->localEulerAngles().z; };

    MoveIn(car);
    EXPECT_GT(z(), 1.0f);
    Engine::Advance(0.9f);
    EXPECT_LT(z(), 79.0f) << "still rising after a second";
    // With the 0.9 s before, this makes 2 s on top of the frames MoveIn ran, so the swing has just
    // ended and the arm must rest at 80 degrees.
    Engine::Advance(1.1f);
    EXPECT_NEAR(z(), 80.0f, 0.01f);

    MoveOut(car);
    Engine::Advance(0.9f);
    EXPECT_GT(z(), 1.0f);
    Engine::Advance(1.1f);
    EXPECT_NEAR(z(), 0.0f, 0.01f);
}

TEST_F(LevelTriggersTest, ParkingSensorShowsItsIndicatorAndLetsTheMarkersThrough) {
    auto* sensor = Trigger<ParkingSensor>("Sensor");
    // A solid kerb on the sensor, next to its trigger volume.
    auto* kerb = sensor->gameObject()->AddComponent<BoxCollider>();
    kerb->size = Vector3(4, 0.3f, 0.3f);
    sensor->RedIndicatorUI = Hidden("RedIndicatorUI");
    GameObject* finish = GameObject::New("Bay");
    finish->tag = "Finish";
    GameObject* marker = Body("IgnoreColl");
    Frames(2);
    // The sensor finds the bay by its Finish tag and the markers by IgnoreColl during the first
    // frames. Both are asserted because the checks below rest on them.
    ASSERT_EQ(sensor->finish.get(), finish);
    ASSERT_EQ(sensor->ignoreColl.size(), 1u);
    auto* markerBox = marker->GetComponent<Collider>();
    // Collisions are still on here; it is the car's entry that turns them off, not the sensor's
    // start.
    EXPECT_FALSE(Physics::GetIgnoreCollision(markerBox, kerb));

    GameObject* car = Body("Player");
    MoveIn(car);
    EXPECT_TRUE(sensor->RedIndicatorUI->activeSelf());
    // Covers the trigger box and the solid kerb alike, since the marker must pass through every
    // collider on the sensor.
    for (Collider* mine : sensor->GetComponents<Collider>())
        EXPECT_TRUE(Physics::GetIgnoreCollision(markerBox, mine));
    MoveOut(car);
    EXPECT_FALSE(sensor->RedIndicatorUI->activeSelf());
    // Leaving hides the indicator but does not bring the marker's collisions back.
    EXPECT_TRUE(Physics::GetIgnoreCollision(markerBox, kerb));

    // The same indicator can be switched by direct calls, with no body inside the volume.
    sensor->WarningON();
    EXPECT_TRUE(sensor->RedIndicatorUI->activeSelf());
    sensor->WarningOFF();
    EXPECT_FALSE(sensor->RedIndicatorUI->activeSelf());
}

// The panels that follow the player's car in and out; other bodies leave them alone.
TEST_F(LevelTriggersTest, WarningAndOutlinePanelsFollowThePlayerOnly) {
    // Both volumes lie at the origin, so a single move takes the body into the two of them at
    // once.
    auto* zone = Trigger<CannotParkHere>("NoParking");
    zone->CannotPark = Hidden("CannotPark");
    auto* outline = Trigger<CarBlueprint>("Outline");
    GameObject* lines = GameObject::New("Lines");
    outline->ToOFF = {Ref<GameObject>(lines)};
    outline->ToON = Hidden("Filled");
    Frames(2);

    GameObject* other = Body("Car");
    MoveIn(other);
    EXPECT_FALSE(zone->CannotPark->activeSelf());
    EXPECT_TRUE(lines->activeSelf());
    // The other body leaves first, so what follows can be put down to the player's entry alone.
    MoveOut(other);

    GameObject* car = Body("Player");
    MoveIn(car);
    EXPECT_TRUE(zone->CannotPark->activeSelf());
    EXPECT_FALSE(lines->activeSelf());
    EXPECT_TRUE(outline->ToON->activeSelf());
    MoveOut(car);
    EXPECT_FALSE(zone->CannotPark->activeSelf());
    EXPECT_TRUE(lines->activeSelf());
    EXPECT_FALSE(outline->ToON->activeSelf());
}

TEST_F(LevelTriggersTest, LevelClearColliderClearsForThePlayerOnly) {
    Level l = MakeLevel(100);
    Trigger<LevelClearCollider>()->_gameManager = l.gc;
    Frames(2);
    // This body stays inside while the player enters, so the clear must come from the player's own
    // entry. Priority 20 lifts the clear camera above its resting 0 at once; the dialogue follows
    // about 1.5 s later.
    MoveIn(Body("Car"));
    EXPECT_EQ(l.clearCamera->Priority, 0);
    MoveIn(Body("Player"));
    EXPECT_EQ(l.clearCamera->Priority, 20);
    Engine::Advance(1.4f);
    EXPECT_FALSE(l.levelClearDialogue->activeSelf());
    Engine::Advance(0.2f);
    EXPECT_TRUE(l.levelClearDialogue->activeSelf());
}

// Hints on timers: the reverse-park picture goes at 6 s, the barrier text 3 s
// after entry, the gas tutorial 1 s after the engine starts (once only).
TEST_F(LevelTriggersTest, TimedHintsShowAndHideOnTheirClocks) {
    auto* popup = GameObject::New("Popup")->AddComponent<ReverseParkPopup>();
    popup->reverseParkImage = GameObject::New("reverseParkImage");
    auto* text = Trigger<TextGenOnCollider>();
    text->BarrierText = Hidden("BarrierText");
    auto* tut = GameObject::New("Tutorials")->AddComponent<TutorialEngine>();
    tut->EngineTutorialPanel = Hidden("EngineTutorialPanel");
    tut->AccTutorialPanel = Hidden("AccTutorialPanel");
    tut->GearTutPanel = Hidden("GearTutPanel");
    // From here the picture's 6 s run. The barrier text's 3 s start at the car's entry below, and
    // the gas tutorial's 1 s at the AccTutTurnON call.
    Frames(2);
    EXPECT_FALSE(tut->EngineTutorialPanel->activeSelf()) << "only the first career mission starts with it";

    MoveIn(Body("Car"));
    EXPECT_TRUE(text->BarrierText->activeSelf());
    tut->AccTutTurnON();
    Engine::Advance(0.9f);
    EXPECT_FALSE(tut->AccTutorialPanel->activeSelf());
    Engine::Advance(0.2f);
    EXPECT_TRUE(tut->AccTutorialPanel->activeSelf());
    // Hidden by hand, so a second showing would be seen. The 1.1 s wait below outlasts the 1 s
    // delay that the second call would need.
    tut->AccTutorialPanel->SetActive(false);
    tut->AccTutTurnON();
    tut->GearTutON();
    Engine::Advance(1.1f);
    EXPECT_FALSE(tut->AccTutorialPanel->activeSelf()) << "the gas tutorial comes once";
    EXPECT_TRUE(tut->GearTutPanel->activeSelf());
    // 0.9 + 0.2 + 1.1 + 1.0 = 3.2 s since the entry: past the text's 3 s but well short of the
    // picture's 6 s. The last 3 s bring the sum to 6.2 s.
    Engine::Advance(1.0f);
    EXPECT_FALSE(text->BarrierText->activeSelf());
    EXPECT_TRUE(popup->reverseParkImage->activeSelf());
    Engine::Advance(3.0f);
    EXPECT_FALSE(popup->reverseParkImage->activeSelf());
}

TEST_F(LevelTriggersTest, TheEngineTutorialOpensTheFirstCareerMission) {
    // The build index is set before the component exists, because the engine panel is decided in
    // its first frames from the active scene.
    SceneManager::GetActiveScene()->buildIndex = TutorialEngine::kFirstMissionBuildIndex;
    auto* tut = GameObject::New("Tutorials")->AddComponent<TutorialEngine>();
    tut->EngineTutorialPanel = Hidden("EngineTutorialPanel");
    Frames(2);
    EXPECT_TRUE(tut->EngineTutorialPanel->activeSelf());
    EXPECT_TRUE(tut->isOnce);
}

TEST_F(LevelTriggersTest, NextLevelLoaderGoesToTheFollowingBuildIndexWithoutTheLoadingScreen) {
    // The level stands at build index 60, so the loader must end up at 61.
    Level l = MakeLevel(100, 60);
    auto* loader = GameObject::New("Loader")->AddComponent<NextLevelLoader>();
    Frames(2);
    // The screen's state is noted rather than assumed, so the check holds whether or not the level
    // still shows it at this moment.
    const bool loading = l.loadingScreen->activeSelf();
    loader->LoadNextLevel();
    EXPECT_EQ(l.loadingScreen->activeSelf(), loading) << "no loading screen of its own";
    Frames(2);
    EXPECT_EQ(ActiveBuildIndex(), 61);
}

}  // namespace
