// The shipped career missions 1-3, loaded from the real build table and
// played as a player would: the autopilot presses the level's on-screen
// controls, or the car is set down where a case needs it.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <sstream>
#include <string>

#include "app/game/Autopilot.h"
#include "app/game/Game.h"
#include "app/game/LevelReport.h"
#include "level/Checkpoints.h"
#include "level/FinalParking.h"
#include "level/GameControllerNEW.h"
#include "level/ParkingDirectionChecker.h"
#include "level/StarSystem.h"
#include "level/parkingCounter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/DeviceProfile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/SdkSimulators.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "platform/vehiclekit/CarController.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using namespace platform;
using P = PlayerPrefsManager;

namespace {

// Added to the failure messages, so a level that won't load or clear shows what was logged on the
// way.
std::string Log() { return carpark::testing::LogText(); }

// Load fills gc, spot and route, and the other helpers use them without a check, so a test has to
// call Load, and see it succeed, before it drives, places the car or opens the route.
class CareerMissionTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    // Also called inside the tests that loop over several cases, since SetUp runs only once for
    // the whole loop.
    static void Clean() { carpark::testing::CleanStart(); }

    // Loads the mission by build index and runs until its car stands at the start.
    GameControllerNEW* Load(int buildIndex) {
        // The build index is the mission number plus one: Load(3) plays mission 2.
        if (!SceneManager::LoadSceneNow(buildIndex)) return nullptr;
        gc = GameObject::FindObjectOfType<GameControllerNEW>();
        Engine::Advance(2.5f);
        spot = GameObject::FindObjectOfType<FinalParking>();
        route = GameObject::FindObjectOfType<Checkpoints>();
        // The scene counts as loaded only with its controller, car, bay and route all found.
        // Otherwise the result is null, which the tests assert on before going further.
        return gc && gc->vehicleController && spot && route ? gc : nullptr;
    }

    // Frames with the autopilot at the wheel until the level ends or `seconds` pass.
    void Drive(float seconds) {
        // Seconds become whole frames of 1/60 s, so a limit of 60 s is 3600 passes.
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int f = 0; f < frames && pilot.phase() != carpark::Autopilot::Phase::Finished; ++f) {
            // The autopilot acts before the frame, so the frame that follows already sees its
            // input.
            pilot.Step();
            Engine::Frame(1.0f / 60.0f);
        }
    }
    // Frames with the autopilot until the car stands held in the bay.
    bool DriveIntoTheBay(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int f = 0; f < frames; ++f) {
            // Checked before the step, so the car is handed back without another move by the
            // autopilot. A hold reached in the very last frame is not seen and counts as a
            // failure.
            if (pilot.phase() == carpark::Autopilot::Phase::Holding) return true;
            pilot.Step();
            Engine::Frame(1.0f / 60.0f);
        }
        return false;
    }

    CarController* car() const { return gc->vehicleController.get(); }
    void Place(Vector3 p, float yaw) { carpark::testing::PlaceCar(car(), p, yaw); }
    // The car set down `back` metres behind the bay's centre, facing `yaw`.
    void PlaceInBay(float yaw, float back = 0.0f) {
        // Measured along the bay's own forward axis, so it works for a bay at any angle. A
        // negative `back` puts the car in front of the centre.
        const Vector3 c = spot->transform()->position() - spot->transform()->forward() * back;
        Place(Vector3(c.x, 0.3f, c.z), yaw);
    }
    // Sets the car on the checkpoints in list order, turned the way each one faces, with 0.2 s at
    // each for the crossing to register. Empty entries are skipped: mission 1's list holds one.
    void OpenRoute() {
        for (const auto& cp : route->Checkpoint)
            if (cp) {
                const Vector3 p = cp->transform()->position();
                Place(Vector3(p.x, 0.3f, p.z), cp->transform()->eulerAngles().y);
                Engine::Advance(0.2f);
            }
    }
    void StartClock() {
        // A fatal assertion leaves only this helper: the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(Input::TapObject("LevelUI/Canvas/HUD/EngineBtn"));
        Engine::Advance(1.5f);
    }
    static float Yaw(Transform* t) { return t->eulerAngles().y; }

    GameControllerNEW* gc = nullptr;
    FinalParking* spot = nullptr;
    Checkpoints* route = nullptr;
    carpark::Autopilot pilot;
};

TEST_F(CareerMissionTest, AutopilotClearsMissionTwoThroughItsRoute) {
    // Added before the level loads, so the balance checked after the clear has to hold these coins
    // as well as the reward.
    P::ChangeCoinsAmount(5000);
    ASSERT_NE(Load(3), nullptr) << Log();
    EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::AllCheckpoints), 0) << "the route closes the bay";
    // The drive gets no more than the level's own timer, so a route too slow for a player fails
    // here too.
    Drive(gc->levelTimer);
    const std::string line = carpark::LevelResultLine();
    // rfind with position 0 only looks at the start of the line, so this is a test for a prefix.
    ASSERT_EQ(line.rfind("cleared level 2", 0), 0u) << line << "\n" << pilot.problem() << "\n" << Log();
    // The counter goes to 1 at the first crossing but ends at 2, so it can't tell the second
    // crossing from the third. AllCheckpoints on the next line shows that the route is complete.
    EXPECT_EQ(route->counter, 2) << "all three checkpoints crossed";
    EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::AllCheckpoints), 1);
    EXPECT_EQ(P::GetCoinsAmount(), 5600);
    EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::LevelUnlockedParking), 2) << "parking level 1 cleared opens level 2";
    EXPECT_TRUE(P::GetLevelUnlocked(2));
    EXPECT_GT(gc->presentLevelTimer, 0.0f) << "cleared within the level's time";
    EXPECT_TRUE(gc->levelClearDialogue->activeSelf());
    ASSERT_TRUE(gc->_StarSystem);
    EXPECT_EQ(gc->_StarSystem->starsEarned(), 3);
    Engine::Advance(2.5f);
    EXPECT_TRUE(gc->_StarSystem->Star3->activeSelf()) << "the stars come up one after another";
    EXPECT_EQ(gc->virtualCamera->Priority, 20) << "the clear camera took over";
}

// Every mission with the smallest, a middle and the largest vehicle: the
// bays fit them all and the autopilot brings each one to a clear.
TEST_F(CareerMissionTest, EveryMissionClearsWithSmallAndLargeVehicles) {
    for (int index : {2, 3, 4})
        for (int vehicle : {0, 4, 9}) {
            SCOPED_TRACE(carpark::testing::CareerMissionAt(index) + ", vehicle " + std::to_string(vehicle));
            Clean();
            // Without a new autopilot the second case would begin in the Finished phase of the
            // first, and Drive would return without running a frame.
            pilot = {};
            // Stored before Load, so the level starts with this vehicle.
            P::SetSelectedVehicle(vehicle);
            ASSERT_NE(Load(index), nullptr) << Log();
            Drive(gc->levelTimer);
            const std::string line = carpark::LevelResultLine();
            EXPECT_EQ(line.rfind("cleared", 0), 0u) << line << " " << pilot.problem();
        }
}

// The stored control scheme decides how the autopilot steers: the Left and
// Right buttons, a finger on the on-screen wheel, or (tilt) the buttons
// picked in the pause menu first.
TEST_F(CareerMissionTest, AutopilotDrivesWithEveryControlScheme) {
    for (int scheme : {0, 1, 2}) {
        SCOPED_TRACE("controls " + std::to_string(scheme));
        Clean();
        pilot = {};
        P::SetControls(scheme);
        ASSERT_NE(Load(3), nullptr) << Log();
        Drive(gc->levelTimer);
        const std::string line = carpark::LevelResultLine();
        EXPECT_EQ(line.rfind("cleared", 0), 0u) << line << " " << pilot.problem();
        // With scheme 2 the autopilot changes the setting in the pause menu, and that change is
        // stored, so 0 is read back. The other two schemes are left as they were.
        EXPECT_EQ(P::GetControls(), scheme == 2 ? 0 : scheme);
    }
}

TEST_F(CareerMissionTest, ClosedRouteIgnoresACarStandingInTheBay) {
    ASSERT_NE(Load(3), nullptr) << Log();
    StartClock();
    ASSERT_EQ(PlayerPrefs::GetInt(StoreKeys::AllCheckpoints), 0);
    PlaceInBay(Yaw(spot->transform()));
    // An open bay completes within 2 s of a car being set in it, as the reverse bay test shows, so
    // 4 s without a timer means that the closed route is what holds it back.
    Engine::Advance(4.0f);
    EXPECT_FALSE(spot->startTimer);
    EXPECT_FALSE(FinalParking::reached);
    EXPECT_FALSE(gc->levelFinished);
}

TEST_F(CareerMissionTest, ThreeCornerSensorsNeverComplete) {
    ASSERT_NE(Load(2), nullptr) << Log();
    GameObject* corner = GameObject::Find("ParkingBay/Corner4");
    ASSERT_NE(corner, nullptr);
    // Switched off before the drive, so the bay never has all four sensors on the car.
    corner->SetActive(false);
    ASSERT_TRUE(DriveIntoTheBay(60.0f)) << pilot.problem();
    // Six seconds with the autopilot still holding the car: the timer may run as long as it likes,
    // but three sensors must not complete the spot.
    for (int i = 0; i < 6 * 60; ++i) {
        pilot.Step();
        Engine::Frame(1.0f / 60.0f);
    }
    EXPECT_TRUE(spot->startTimer) << "measuring";
    EXPECT_EQ(FinalParking::colliderCount, 3);
    EXPECT_FALSE(FinalParking::reached);
    corner->SetActive(true);
    Engine::Advance(0.5f);
    EXPECT_TRUE(FinalParking::reached) << "the fourth sensor picks the car up and the spot completes";
}

TEST_F(CareerMissionTest, RewindFlagHoldsCompletion) {
    ASSERT_NE(Load(2), nullptr) << Log();
    // Set before the car reaches the bay, or the spot could complete before the flag is up.
    P::SetRewindClearChecks(true, false, false);
    ASSERT_TRUE(DriveIntoTheBay(60.0f)) << pilot.problem();
    Engine::Advance(5.0f);
    EXPECT_FALSE(FinalParking::reached);
    P::SetRewindClearChecks(false, false, false);
    // The flag holds back only the completion. The car has already stood there for 5 s, so 0.2 s
    // is enough once the flag is cleared, and no new wait begins.
    Engine::Advance(0.2f);
    EXPECT_TRUE(FinalParking::reached);
}

TEST_F(CareerMissionTest, LeavingResetsTheTimerAndReentryTakesANewMaxDistance) {
    ASSERT_NE(Load(2), nullptr) << Log();
    StartClock();
    const float yaw = Yaw(spot->transform());
    PlaceInBay(yaw, 1.5f);
    Engine::Advance(0.5f);
    ASSERT_TRUE(spot->startTimer);
    EXPECT_GT(spot->timer, 0.3f);
    // Kept from an entry 1.5 m behind the centre. The second entry is at 0.5 m, a metre nearer, so
    // the check at the end asks for a drop of at least half of that.
    const float first = spot->maxDistance;
    // Twelve metres back is outside the bay, which has to stop the timer and set it to zero.
    PlaceInBay(yaw, 12.0f);
    Engine::Advance(0.3f);
    EXPECT_FALSE(spot->startTimer);
    EXPECT_EQ(spot->timer, 0.0f);
    PlaceInBay(yaw, 0.5f);
    Engine::Advance(0.1f);
    ASSERT_TRUE(spot->startTimer);
    // Only 0.1 s has passed since the new entry. A timer carried over from the first stay would
    // already be above 0.3.
    EXPECT_LT(spot->timer, 0.3f);
    EXPECT_LT(spot->maxDistance, first - 0.5f) << "taken again at the new entry";
}

TEST_F(CareerMissionTest, NoseFirstIntoTheReverseBayPromptsAndNeverMeasures) {
    ASSERT_NE(Load(4), nullptr) << Log();
    ASSERT_TRUE(spot->reverseParking);
    StartClock();
    // The route must be open before the car is set down. A closed bay ignores any car, so the
    // check that the timer stays off would pass without testing the direction.
    OpenRoute();
    ASSERT_EQ(PlayerPrefs::GetInt(StoreKeys::AllCheckpoints), 1);
    // The bay's own yaw is the heading of a car that has backed in, so half a turn more is nose
    // first.
    PlaceInBay(Yaw(spot->transform()) + 180.0f);
    Engine::Advance(3.0f);
    EXPECT_TRUE(spot->ParkInReverse->activeSelf());
    EXPECT_FALSE(spot->startTimer);
    EXPECT_FALSE(FinalParking::reached);
    // Backed in, the same bay measures and completes.
    PlaceInBay(Yaw(spot->transform()), -12.0f);
    Engine::Advance(0.5f);
    EXPECT_FALSE(spot->ParkInReverse->activeSelf()) << "leaving hides the prompt";
    PlaceInBay(Yaw(spot->transform()));
    Engine::Advance(2.0f);
    EXPECT_TRUE(FinalParking::reached);
}

TEST_F(CareerMissionTest, DirectionCheckerByYawDifference) {
    ASSERT_NE(Load(3), nullptr) << Log();
    ParkingDirectionChecker* checker = spot->_directionChecker.get();
    ASSERT_NE(checker, nullptr) << "mission 2's bay checks the direction";
    StartClock();
    const float bay = Yaw(spot->transform());
    struct Case {
        float spotYaw, carYaw;
        bool correct;
    };
    // d = |car - spot|: 180 is wrong, 271 and 89 are right.
    for (Case c : {Case{bay, bay + 180.0f, false}, Case{0.0f, 271.0f, true}, Case{bay, bay - 89.0f, true}}) {
        spot->transform()->SetRotation(Quaternion::Euler(Vector3(0, c.spotYaw, 0)));
        // The car goes to the same place for each row, so only the two yaws differ.
        Place(Vector3(0, 0.3f, -30), c.carYaw);
        Engine::Advance(0.1f);
        EXPECT_EQ(checker->IsParkingCorrect(), c.correct) << c.spotYaw << " / " << c.carYaw;
        EXPECT_EQ(checker->WrongDirection->activeSelf(), !c.correct);
    }
    // One call takes one of three health points, which the text shows as 2/3.
    checker->ReducePlayerHealth();
    EXPECT_EQ(checker->HealthText->text, "2/3");
}

TEST_F(CareerMissionTest, TrailerCrossingACheckpointCounts) {
    ASSERT_NE(Load(3), nullptr) << Log();
    GameObject* first = route->Checkpoint[0].get();
    ASSERT_NE(first, nullptr);
    GameObject* trailer = GameObject::New("Trailer");
    trailer->tag = "Trailer";
    trailer->AddComponent<BoxCollider>()->size = Vector3(2, 1, 4);
    Rigidbody* rb = trailer->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    const Vector3 p = first->transform()->position();
    // Six metres before the checkpoint, the 4 m long trailer still ends 4 m short of it, so the
    // counter must stay at 0 until the move.
    trailer->transform()->SetPosition(p - first->transform()->forward() * 6.0f);
    Engine::Advance(0.2f);
    EXPECT_EQ(route->counter, 0);
    // Moved through its body and not its transform, so the crossing comes from the physics step.
    // The player's car takes no part.
    rb->MovePosition(p);
    Engine::Advance(0.2f);
    EXPECT_EQ(route->counter, 1);
}

TEST_F(CareerMissionTest, CheckpointSoundFollowsTheSoundSetting) {
    for (int sound : {0, 1}) {
        SCOPED_TRACE("Sound " + std::to_string(sound));
        Clean();
        pilot = {};
        PlayerPrefs::SetInt(StoreKeys::Sound, sound);
        ASSERT_NE(Load(3), nullptr) << Log();
        auto* source = route->GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr);
        ASSERT_TRUE(source->clip) << "the checkpoint sound is shipped";
        bool played = false;
        // Looks at the source after each frame up to the first crossing, so the sound is caught as
        // it starts. The limit is 40 s of driving.
        for (int f = 0; f < 40 * 60 && route->counter == 0; ++f) {
            pilot.Step();
            Engine::Frame(1.0f / 60.0f);
            played = played || source->isPlaying();
        }
        ASSERT_EQ(route->counter, 1) << "the first checkpoint was crossed";
        played = played || source->isPlaying();
        // The stored value is inverted: 0 means sound on, 1 means off.
        EXPECT_EQ(played, sound == 0);
    }
}

TEST_F(CareerMissionTest, MissionOneHasNoRouteAndOpensItsBayAtOnce) {
    // Written as closed on purpose, so the 1 read at the end must have been set by the level
    // itself.
    PlayerPrefs::SetInt(StoreKeys::AllCheckpoints, 0);
    ASSERT_NE(Load(2), nullptr) << Log();
    ASSERT_EQ(route->Checkpoint.size(), 1u);
    EXPECT_FALSE(route->Checkpoint[0]);
    EXPECT_EQ(PlayerPrefs::GetInt(StoreKeys::AllCheckpoints), 1);
}

}  // namespace

// Clearing the career mission that opens the obstacle mode selects that
// mode; the clear panel's next and restart buttons still play the career
// levels as career levels: labelled by their mission number, counting
// their clear on the career counter.
TEST_F(CareerMissionTest, NextAndRestartAfterAModeOpensStayInTheCareer) {
    for (const int option : {0, 1}) {
        SCOPED_TRACE(option == 0 ? "next" : "restart");
        Clean();
        P::SetSelectedMode(0);
        // Makes mission 9 the furthest one open, so that clearing it counts as progress and opens
        // the obstacle mode.
        PlayerPrefs::SetInt(StoreKeys::LevelUnlockedParking, 8);
        ASSERT_TRUE(SceneManager::LoadSceneNow(10));  // mission 9, the ninth career stop
        auto* level = GameObject::FindObjectOfType<GameControllerNEW>();
        ASSERT_NE(level, nullptr);
        Engine::Advance(2.5f);
        // Called directly, since this test is about what follows the clear and needs no drive.
        level->LevelCleared();
        Engine::Advance(6.0f);
        ASSERT_TRUE(P::GetModeUnlocked(1));
        // The condition the test needs: the selected mode is no longer the career when the button
        // is pressed.
        EXPECT_EQ(P::GetSelectedMode(), 1);

        level->LevelClearOptions(option);
        // Build indexes are one above the mission number: next leads to mission 10 at index 11,
        // restart to mission 9 at index 10.
        const int expected = option == 0 ? 11 : 10;
        // Waits for the expected scene for at most 600 frames, which is 10 s.
        for (int f = 0; f < 600 && SceneManager::GetActiveScene()->buildIndex != expected; ++f)
            Engine::Frame(1.0f / 60.0f);
        ASSERT_EQ(SceneManager::GetActiveScene()->buildIndex, expected);
        Engine::Advance(0.5f);
        EXPECT_EQ(P::GetSelectedMode(), 0);
        auto* next = GameObject::FindObjectOfType<GameControllerNEW>();
        ASSERT_NE(next, nullptr);
        ASSERT_NE(next->MissionNo, nullptr);
        // The label goes by the mission number, so index 11 must read 10.
        EXPECT_EQ(next->MissionNo->text, "MISSION   " + std::to_string(expected - 1));
    }
}
