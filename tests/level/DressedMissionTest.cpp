// The shipped missions with level dressing, played by the autopilot as a
// player would: the tutorials of the first missions, and career missions
// 15-20 with their gate, bollards, warnings, bay sensor, self-clearing drive
// and car transporter. Each case also watches what the player would see on
// the way.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/game/Autopilot.h"
#include "dressing/CarTransporterPickup.h"
#include "level/GameControllerNEW.h"
#include "level/ParkingGate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/vehiclekit/CarController.h"

using namespace platform;
using carpark::testing::Obj;

namespace {

// Loads a mission by build index and lets the autopilot play it, while a callback run after each
// frame notes which panels are up or where the car and the gate's arm are. Load sets gc, Drive
// steps the pilot and then the engine, and ExpectCleanClear judges the result from gc and the
// crash flag that Drive keeps. Prompts and hints come and go, so they are counted during the
// drive, while lasting results such as sunken bollards or the car's slot are checked after it.
std::string Log() { return carpark::testing::LogText(); }

// The test framework makes a new fixture for each test, not for each mission in a loop, so the
// looping cases reset pilot and crashed themselves.
class DressedMissionTest : public ::testing::Test {
protected:
    void SetUp() override { carpark::testing::CleanStart(); }
    void TearDown() override { carpark::testing::CleanStart(); }

    // Null when the scene does not load or has no controller. No frame is run here, so the car may
    // not be set yet when a watch first looks.
    GameControllerNEW* Load(int buildIndex) {
        if (!SceneManager::LoadSceneNow(buildIndex)) return nullptr;
        gc = GameObject::FindObjectOfType<GameControllerNEW>();
        return gc;
    }
    // The autopilot drives until the level ends or `seconds` pass; `watch`
    // looks at every frame.
    void Drive(float seconds, const std::function<void()>& watch = {}) {
        // The limit counts frames, not game time: 90 s is 5400 frames. A level held at time scale
        // 0 therefore cannot keep the loop going.
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int f = 0; f < frames && pilot.phase() != carpark::Autopilot::Phase::Finished; ++f) {
            // The pilot sets its controls first, the frame acts on them, and the checks below see
            // the outcome of that same frame.
            pilot.Step();
            Engine::Frame(1.0f / 60.0f);
            // Once set it stays set, so a crash panel that is gone by the end still counts.
            crashed = crashed || (gc->youCrashedPanel && gc->youCrashedPanel->activeSelf());
            if (watch) watch();
        }
    }
    static bool Shown(const char* path) {
        // Looks at the parents as well: a panel below a hidden one is not shown, nor is a path
        // that finds nothing.
        const GameObject* o = Obj(path);
        return o && o->activeInHierarchy();
    }
    void ExpectCleanClear() {
        EXPECT_TRUE(gc->levelFinished) << pilot.problem() << "\n" << Log();
        EXPECT_FALSE(gc->levelfailed);
        EXPECT_FALSE(crashed) << "a careful drive touches nothing";
    }

    GameControllerNEW* gc = nullptr;
    carpark::Autopilot pilot;
    bool crashed = false;
};

TEST_F(DressedMissionTest, TheFirstMissionsTeachEngineGasBrakeAndGears) {
    struct Case {
        int buildIndex;
        std::vector<const char*> prompts;
    };
    for (const Case& c : {Case{2, {"LevelUI/Canvas/HUD/EngineTutorialPanel", "LevelUI/Canvas/HUD/AccTutorialPanel"}},
                          Case{3, {"LevelUI/Canvas/HUD/BrakeTutorialPanel"}}, Case{4, {"LevelUI/Canvas/HUD/GearTutPanel"}}}) {
        SCOPED_TRACE(carpark::testing::CareerMissionAt(c.buildIndex));
        carpark::testing::CleanStart();
        pilot = {};
        crashed = false;
        ASSERT_NE(Load(c.buildIndex), nullptr) << Log();
        // Frames in which each prompt was up; one is enough to pass.
        std::vector<int> seen(c.prompts.size(), 0);
        bool frozen = false;
        float frozenAt = -1.0f;
        Drive(90.0f, [&] {
            for (size_t i = 0; i < c.prompts.size(); ++i) seen[i] += Shown(c.prompts[i]) ? 1 : 0;
            if (Shown("LevelUI/Canvas/HUD/BrakeTutorialPanel")) {
                // The first frame with the prompt notes the game time and each later one must find
                // the same. Equality can be exact because a stopped clock adds nothing.
                if (frozenAt < 0.0f) frozenAt = Time::time;
                frozen = Time::timeScale == 0.0f && Time::time == frozenAt;
                EXPECT_TRUE(frozen) << "the brake prompt holds the level";
            }
        });
        for (size_t i = 0; i < c.prompts.size(); ++i) EXPECT_GT(seen[i], 0) << c.prompts[i];
        ExpectCleanClear();
    }
}

TEST_F(DressedMissionTest, TheGateLiftsForTheCarWhichWaitsForIt) {
    SCOPED_TRACE(carpark::testing::CareerMissionAt(16));
    ASSERT_NE(Load(16), nullptr) << Log();
    auto* gate = GameObject::FindObjectOfType<ParkingGate>();
    ASSERT_NE(gate, nullptr);
    Transform* arm = gate->DandatoOpen->transform();
    Transform* car = nullptr;
    // Starts far beyond any distance on the level, so the first one measured replaces it.
    float closestWhileShut = 1e9f;
    bool lifted = false;
    Drive(60.0f, [&] {
        // The car is picked up in the first frame that has one; until then there is nothing to
        // measure.
        if (!car && gc->vehicleController) car = gc->vehicleController->transform();
        if (!car) return;
        const float angle = arm->localEulerAngles().z;
        // The raised arm stands at 80 degrees, matched to within half a degree.
        lifted = lifted || std::fabs(angle - 80.0f) < 0.5f;
        // Below 60 degrees the arm counts as low. The car drives towards larger z, so one at 20
        // before a gate at 26 is 6 away. A car already past is left out, or the arm coming down
        // behind it would count as too close.
        if (angle < 60.0f && car->position().z < gate->transform()->position().z)
            closestWhileShut = std::min(closestWhileShut, gate->transform()->position().z - car->position().z);
    });
    ExpectCleanClear();
    EXPECT_TRUE(lifted);
    EXPECT_GT(closestWhileShut, 3.0f) << "the car keeps back while the arm is low";
    EXPECT_LT(arm->localEulerAngles().z, 1.0f) << "down again behind the car";
}

TEST_F(DressedMissionTest, BollardsSinkAndTheWarningsShowOnTheWay) {
    struct Case {
        int buildIndex;
        std::vector<const char*> panels;
    };
    for (const Case& c : {Case{17, {"LevelUI/Canvas/HUD/BarrierText"}},
                          Case{18, {"LevelUI/Canvas/HUD/CannotPark", "LevelUI/Canvas/HUD/ReverseParkImage"}},
                          Case{19, {"LevelUI/Canvas/HUD/RedIndicatorUI"}}}) {
        SCOPED_TRACE(carpark::testing::CareerMissionAt(c.buildIndex));
        carpark::testing::CleanStart();
        pilot = {};
        crashed = false;
        ASSERT_NE(Load(c.buildIndex), nullptr) << Log();
        std::vector<int> seen(c.panels.size(), 0);
        bool filled = false;
        Drive(90.0f, [&] {
            for (size_t i = 0; i < c.panels.size(); ++i) seen[i] += Shown(c.panels[i]) ? 1 : 0;
            // Noted on each mission but asked for only on build index 18. It is kept because the
            // bay may no longer be filled when the drive ends.
            filled = filled || Shown("ParkingBay/Filled");
        });
        for (size_t i = 0; i < c.panels.size(); ++i) EXPECT_GT(seen[i], 0) << c.panels[i];
        ExpectCleanClear();
        if (c.buildIndex == 17) {
            EXPECT_LT(Obj("Barrier/Bollards")->transform()->localPosition().y, -1.0f) << "sunk for the car";
        }
        if (c.buildIndex == 18) {
            EXPECT_TRUE(filled) << "the bay's outline fills while the car is in it";
            EXPECT_FALSE(Shown("LevelUI/Canvas/HUD/ReverseParkImage")) << "the hint goes after 6 s";
            EXPECT_FALSE(Shown("LevelUI/Canvas/HUD/CannotPark"));
        }
    }
}

TEST_F(DressedMissionTest, ThePracticeDriveClearsItselfAtTwentyAndAHalfSeconds) {
    SCOPED_TRACE(carpark::testing::CareerMissionAt(20));
    ASSERT_NE(Load(20), nullptr) << Log();
    // Taken before the first frame, so the time measured includes the level's opening.
    const float start = Time::time;
    float clearedAt = -1.0f;
    Drive(40.0f, [&] {
        // Only the first frame with the level finished sets the time; the 40 s limit leaves ample
        // room after it.
        if (clearedAt < 0.0f && gc->levelFinished) clearedAt = Time::time - start;
    });
    ExpectCleanClear();
    // Counted from the load, not from when the car sets off. The tolerance of 0.05 s is three
    // frames.
    EXPECT_NEAR(clearedAt, 21.5f, 0.05f);
}

TEST_F(DressedMissionTest, TheCarIsDrivenOntoTheTransporterAndTakenIntoItsSlot) {
    SCOPED_TRACE(carpark::testing::CareerMissionAt(21));
    ASSERT_NE(Load(21), nullptr) << Log();
    auto* slot = GameObject::FindObjectOfType<CarTransporterPickup>(true);
    ASSERT_NE(slot, nullptr);
    Drive(60.0f);
    ExpectCleanClear();
    CarController* car = gc->vehicleController.get();
    // The slot has to hold this very car before its parent and position say anything about the
    // pickup.
    ASSERT_EQ(slot->pickedController.get(), car);
    // As a child of the slot the car moves along with it. The distance below shows that it was
    // also brought there and not just attached where it stood.
    EXPECT_EQ(car->transform()->parent(), slot->transform());
    EXPECT_FALSE(car->canControl);
    EXPECT_LT(Vector3::Distance(car->transform()->position(), slot->transform()->position()), 0.05f);
    // The result panel hides the HUD's controls; the buttons keep the deck's state.
    EXPECT_FALSE(Shown("LevelUI/Canvas/HUD/TransporterControls")) << "hidden under the result panel";
    // Reads the button's own flag, since the hidden parent would make Shown false whatever the
    // deck's state.
    EXPECT_TRUE(Obj("LevelUI/Canvas/HUD/TransporterControls/OpenBottomButton")->activeSelf())
        << "the ramp closed behind the car";
}

}  // namespace
