// The game's layer over the vehicle controller, on the shipped missions: the
// gearbox modes and their controls, the brake button, boost, the drive-mode
// presets, and career mission 8 with its speed zone and speed bump.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <cmath>
#include <functional>
#include <string>

#include "app/game/Autopilot.h"
#include "app/game/LevelReport.h"
#include "level/GameControllerNEW.h"
#include "menu/MainMenuNEW.h"
#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Slider.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "platform/vehiclekit/VehicleSettings.h"
#include "store/PlayerPrefsManager.h"
#include "vehicle/BrakeButton.h"
#include "vehicle/DriveModeSelector.h"
#include "vehicle/GearControls.h"
#include "vehicle/VehicleAids.h"

using namespace platform;
using P = PlayerPrefsManager;
using carpark::testing::Obj;

namespace {

// Checks the driving layer on the car of a loaded mission: its gear, velocity, top speed and
// lights, and the static VehicleSettings that the gear panel and the presets write. What a level
// should pick up is stored in PlayerPrefs or chosen in the menu before Load, which then runs 2.5 s
// and hands back a controller that has its car. Some cases let Drive play the mission and judge
// the result line, others tap a control or call a component and look shortly afterwards. Stored
// preferences outlast a scene, so the loops that load a level again call Clean first.
constexpr float kFrame = 1.0f / 60.0f;
// Build indices, each one above its mission's number.
constexpr int kMission1 = 2;
constexpr int kMission3 = 4;
constexpr int kMission8 = 9;

std::string Log() { return carpark::testing::LogText(); }

class DrivingLayerTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() { carpark::testing::CleanStart(); }

    // Null when the scene does not load, has no controller, or has no car after 2.5 s. A case that
    // asserts on the result can therefore use car() freely.
    GameControllerNEW* Load(int buildIndex) {
        if (!SceneManager::LoadSceneNow(buildIndex)) return nullptr;
        gc = GameObject::FindObjectOfType<GameControllerNEW>();
        Engine::Advance(2.5f);
        return gc && gc->vehicleController ? gc : nullptr;
    }
    // The autopilot at the wheel until the level ends; the result line.
    std::string Drive() {
        pilot = {};
        // The level's own time limit sets the number of frames: a levelTimer of 120 gives 7200.
        // The loop ends sooner once the pilot has finished.
        const int frames = static_cast<int>(static_cast<float>(gc->levelTimer) * 60.0f);
        for (int f = 0; f < frames && pilot.phase() != carpark::Autopilot::Phase::Finished; ++f) {
            pilot.Step();
            Engine::Frame(kFrame);
            // Runs after the frame, so it sees the car where that frame left it.
            if (onFrame) onFrame();
        }
        // The outcome comes first, where Cleared looks for it; the pilot's problem is added for
        // the failure message.
        return carpark::LevelResultLine() + " " + pilot.problem();
    }
    CarController* car() const { return gc->vehicleController.get(); }
    void StartEngine() {
        ASSERT_TRUE(Input::TapObject("LevelUI/Canvas/HUD/EngineBtn"));
        Engine::Advance(1.5f);
    }
    // Searching backwards from position 0 can match only at the very start, so a line with the
    // word further on does not pass.
    static bool Cleared(const std::string& line) { return line.rfind("cleared", 0) == 0; }

    GameControllerNEW* gc = nullptr;
    carpark::Autopilot pilot;
    // Set by a case before it calls Drive; left empty, it is skipped.
    std::function<void()> onFrame;
};

// ---- the gearbox in a level -----------------------------------------------------------------

// Mission 3 backs into its bay: every gearbox mode gets there, automatic by
// the pedals, manual and semi-automatic through reverse gear.
TEST_F(DrivingLayerTest, EveryGearboxModeClearsTheReverseBay) {
    struct Case {
        int stored;  // -1: none stored
        bool automaticGear, autoReverse;
    };
    // The three rows are semi-automatic, manual and automatic. With nothing stored the level falls
    // back to semi-automatic: it shifts by itself, but a pedal does not select reverse.
    for (const Case& c : {Case{-1, true, false}, Case{0, false, false}, Case{2, true, true}}) {
        SCOPED_TRACE(c.stored);
        Clean();
        if (c.stored >= 0) PlayerPrefs::SetInt("GearBoxEntry", c.stored);
        ASSERT_NE(Load(kMission3), nullptr) << Log();
        EXPECT_EQ(VehicleSettings::useAutomaticGear, c.automaticGear) << "the level's gear panel applied it";
        EXPECT_EQ(VehicleSettings::autoReverse, c.autoReverse);
        // Loading must not write the default back: a key that was absent stays absent.
        EXPECT_EQ(PlayerPrefs::HasKey("GearBoxEntry"), c.stored >= 0);
        const std::string line = Drive();
        EXPECT_TRUE(Cleared(line)) << line;
    }
}

TEST_F(DrivingLayerTest, GearPanelShowsTheModesControlsAndTheDisplayFollowsTheLabel) {
    ASSERT_NE(Load(kMission1), nullptr) << Log();
    const std::string panel = "LevelUI/Canvas/HUD/GearPanel";
    EXPECT_TRUE(Obj(panel + "/Selector")->activeSelf()) << "semi-automatic by default";
    EXPECT_FALSE(Obj(panel + "/ManualGear")->activeSelf());
    // The car's flag is read only after this wait, later than the panel's controls, which are
    // checked straight after the load.
    Engine::Advance(0.6f);
    EXPECT_TRUE(car()->semiAutomaticGear) << "the R/D selector hands drive and reverse to the player";

    // Each tap goes on to the next mode, here from semi-automatic to automatic and then to manual,
    // which is stored as 0.
    ASSERT_TRUE(Input::TapObject(panel + "/Mode"));  // automatic
    Engine::Advance(0.1f);
    EXPECT_TRUE(Obj(panel + "/Auto")->activeSelf());
    EXPECT_FALSE(car()->semiAutomaticGear) << "the selector went away";
    ASSERT_TRUE(Input::TapObject(panel + "/Mode"));  // manual
    Engine::Advance(0.1f);
    EXPECT_EQ(PlayerPrefs::GetInt("GearBoxEntry"), 0);
    EXPECT_TRUE(Obj(panel + "/ManualGear")->activeSelf());
    auto* group = Obj(panel + "/ManualGear")->GetComponent<CanvasGroup>();
    EXPECT_TRUE(group->interactable);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    // The gear display: the animator follows the label, "N" changes nothing.
    auto* display = Obj(panel)->GetComponent<GearboxController>();
    auto* animator = Obj(panel)->AddComponent<Animator>();
    // Starts at 7, a gear that none of the steps expects, so a display that wrote nothing would
    // fail on the first step.
    animator->parameters.push_back({"GearNumber", AnimatorControllerParameterType::Int, 0.0f, 7, false});
    display->animatorController = animator;
    Text* label = display->gearLabel.get();
    struct Step {
        const char* text;
        int gear;
    };
    Obj(panel)->GetComponent<Behaviour>()->SetEnabled(true);
    // Traced in order: "3" sets 3, "N" keeps it, "R" sets 0, "X" leaves 0 and "6" sets 6. The
    // order matters, because "N" shows that it changes nothing only after a gear other than 0.
    for (const Step& s : {Step{"3", 3}, Step{"N", 3}, Step{"R", 0}, Step{"X", 0}, Step{"6", 6}}) {
        SCOPED_TRACE(s.text);
        // Cleared so that no step depends on the label the display saw in the step before.
        display->oldNum.clear();
        label->text = s.text;
        display->Update();
        EXPECT_EQ(animator->GetInteger("GearNumber"), s.gear);
    }
    // Changed without touching the panel: the display has to notice the shared setting in its own
    // Update and both hide the manual controls and stop them taking touches.
    VehicleSettings::useAutomaticGear = true;
    display->Update();
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);
}

// ---- the brake button -----------------------------------------------------------------------

TEST_F(DrivingLayerTest, BrakeButtonStopsTheCarOverMultiplierTimesSpeedExceptInAutomatic) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Clean();
        PlayerPrefs::SetInt("GearBoxEntry", mode);
        ASSERT_NE(Load(kMission1), nullptr) << Log();
        StartEngine();
        Rigidbody* body = car()->rigid();
        // 50 km/h as metres per second, about 13.9.
        body->SetVelocity(car()->transform()->forward() * (50.0f / 3.6f));
        Engine::Frame(kFrame);
        // Written after the frame, so the button finds exactly 50 whatever the frame made of it.
        car()->speed = 50.0f;
        auto* brake = GameObject::FindObjectOfType<BrakeButton>();
        ASSERT_NE(brake, nullptr);
        // Fixes the time to stop: 0.02 * 50 = 1 s, which the two waits of half a second below
        // split in the middle.
        ASSERT_FLOAT_EQ(brake->multiplier, 0.02f);
        brake->StartBrakeNEW();
        brake->EndBrakeNEW();  // releasing does not stop the brake
        // Along the road (the body still rocks on its springs as it stops).
        auto along = [&] { return Vector3::Dot(body->velocity(), car()->transform()->forward()); };
        Engine::Advance(0.5f);
        const float half = along();
        Engine::Advance(0.5f);
        const float after = std::fabs(along());
        if (mode == 2) {
            EXPECT_GT(after, 5.0f) << "the automatic gearbox brakes by the pedal only";
        } else {
            // An even slowdown from 13.9 would be near 6.9 here. The wide bounds rule out only a
            // car that stopped at once or has barely slowed.
            EXPECT_GT(half, 1.0f) << "still slowing at half time";
            EXPECT_LT(half, 13.0f);
            EXPECT_LT(after, 0.3f) << "at rest after 1 s";
        }
    }
}

TEST_F(DrivingLayerTest, BrakeButtonLightsTheBrakeLightsWhileHeld) {
    ASSERT_NE(Load(kMission1), nullptr) << Log();
    auto* lights = GameControllerNEW::playerRef->GetComponent<BrakeLightsSystem>();
    ASSERT_NE(lights, nullptr);
    // The lights have to be seen while the button is down, so the press and the release are sent
    // separately, at the button's centre, instead of as one tap.
    Vector2 stop;
    ASSERT_TRUE(RectTransformUtility::FindScreenCenter("LevelUI/Canvas/HUD/BrakeBtn", stop));
    constexpr int kFinger = 7;
    Input::SimulateTouch(kFinger, TouchPhase::Began, stop);
    // Six frames for the touch to reach the button and the lights; the release gets the same.
    Engine::Advance(0.1f);
    ASSERT_TRUE(lights->brakeMat);
    EXPECT_FLOAT_EQ(lights->brakeMat->GetFloat("_Intensity"), 4.0f);
    Input::SimulateTouch(kFinger, TouchPhase::Ended, stop);
    Engine::Advance(0.1f);
    EXPECT_FLOAT_EQ(lights->brakeMat->GetFloat("_Intensity"), 0.0f);
}

// The level's pause panel reads the stored volumes at the start and stores
// its changes, as the menu's settings do.
TEST_F(DrivingLayerTest, PausePanelVolumesStartAtTheStoredOnes) {
    // Stored before the load, because the level reads them as it starts.
    PlayerPrefs::SetFloat("SoundVolume", 0.3f);
    PlayerPrefs::SetFloat("MusicVolume", 0.7f);
    ASSERT_NE(Load(kMission1), nullptr) << Log();
    EXPECT_FLOAT_EQ(Obj("LevelUI/ClickSource")->GetComponent<AudioSource>()->volume, 0.3f);
    EXPECT_FLOAT_EQ(Obj("LevelUI/MusicSource")->GetComponent<AudioSource>()->volume, 0.7f);
    auto* music = Obj("LevelUI/Canvas/pauseDialogue/MusicVolume")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(music->value(), 0.7f);
    // Moving the slider to zero also switches music off, stored as 1 under Music, besides storing
    // the volume itself.
    music->SetValue(0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MusicVolume", -1.0f), 0.0f);
}

// ---- boost, presets, the semi-automatic selector ----------------------------------------------------

TEST_F(DrivingLayerTest, BoostPushesForwardInFirstGearOnly) {
    auto* boost = GameObject::New("Boost")->AddComponent<UIScript>();
    // No level is loaded yet, so there is no car to push, and the call has to end in a message.
    boost->ApplyBoost();
    EXPECT_TRUE(Debug::Contains("No car object found with tag 'Player'"));

    ASSERT_NE(Load(kMission1), nullptr) << Log();
    // Made again after the load instead of using the one from before it.
    boost = GameObject::New("Boost")->AddComponent<UIScript>();
    Rigidbody* body = car()->rigid();
    ASSERT_EQ(GameObject::FindWithTag("Player"), car()->gameObject());
    // Gears count from 0, so first gear is 0 and gear 1 must get no push.
    for (int gear : {1, 0}) {
        SCOPED_TRACE(gear);
        // From a standstill, and with no frame before the reading, the velocity is exactly what
        // the boost added.
        body->SetVelocity(Vector3::zero());
        car()->currentGear = gear;
        boost->ApplyBoost();
        const float along = Vector3::Dot(body->velocity(), car()->transform()->forward());
        EXPECT_FLOAT_EQ(along, gear == 0 ? boost->boostForce : 0.0f);
    }
}

TEST_F(DrivingLayerTest, DriveModePresetsSetHandlingSkidMarksAndTopSpeed) {
    ASSERT_NE(Load(kMission1), nullptr) << Log();
    struct Case {
        int mode;
        BehaviorType behaviour;
        bool skids, handbrake;
    };
    for (const Case& c : {Case{0, BehaviorType::Custom, false, false}, Case{1, BehaviorType::Drift, true, true},
                          Case{2, BehaviorType::Fun, false, false}}) {
        SCOPED_TRACE(c.mode);
        GameObject* handbrake = GameObject::New("Handbrake");
        GameObject* host = GameObject::New("Preset");
        // Kept inactive while its fields are set, so the preset does not apply before it knows its
        // mode and its handbrake button.
        host->SetActive(false);
        auto* preset = host->AddComponent<DriveModeSelector>();
        preset->driveMode = c.mode;
        preset->HandbrakeButton = handbrake;
        host->SetActive(true);  // created: the preset applies
        EXPECT_EQ(VehicleSettings::behaviorType, c.behaviour);
        EXPECT_EQ(VehicleSettings::useSkidmarks, c.skids);
        EXPECT_EQ(handbrake->activeSelf(), c.handbrake);
        // The other settings hold as soon as the preset is active, but the top speed is checked
        // 1.6 s later. Only mode 2 changes it, to 160; the others must leave the value noted here.
        const float top = car()->maxspeed;
        Engine::Advance(1.6f);
        EXPECT_FLOAT_EQ(car()->maxspeed, c.mode == 2 ? 160.0f : top);
        // Removed before the next pass, so that two presets never stand side by side over the same
        // shared settings.
        Engine::Destroy(host);
        Engine::Destroy(handbrake);
    }
    // Applies on being added and needs no fields. Its Fun handling is also what the last pass left
    // behind, so autoReverse and the input values below tell more about it.
    GameObject::New("OneTouch")->AddComponent<CustomControlCar>();
    EXPECT_EQ(VehicleSettings::behaviorType, BehaviorType::Fun);
    EXPECT_TRUE(VehicleSettings::autoReverse);
    EXPECT_FLOAT_EQ(VehicleSettings::uiButtonSensitivity, 2.0f);
    EXPECT_FLOAT_EQ(VehicleSettings::uiButtonGravity, 4.0f);
    EXPECT_FLOAT_EQ(VehicleSettings::gyroSensitivity, 1.0f);
}

// ---- mission 8: the speed zone and the speed bump ----------------------------------------------------

TEST_F(DrivingLayerTest, MissionEightSlowsTheCarInItsZoneAndTapsOnTheBump) {
    SCOPED_TRACE(carpark::testing::CareerMissionAt(kMission8));
    ASSERT_NE(Load(kMission8), nullptr) << Log();
    auto* zone = GameObject::FindObjectOfType<SpeedZones>();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->_playerCar.get(), car()) << "the zone found the player's car";
    // Noted before the drive, so that the check below can tell a limit set by the zone from one
    // the car already had.
    const float stock = car()->maxspeed;
    float fastestAfterZone = 0.0f;
    bool leftZone = false;
    // Captures the locals by reference, which holds because Drive calls it only while this test is
    // still running.
    onFrame = [&] {
        const float z = car()->transform()->position().z;
        // Past z = -4 the car counts as out of the zone, and the flag stays set. Speeds before
        // that are left out, as the car may still be slowing down.
        if (z > -4.0f) leftZone = true;
        if (leftZone) fastestAfterZone = std::max(fastestAfterZone, car()->speed);
    };
    const std::string line = Drive();
    EXPECT_TRUE(Cleared(line)) << line;
    EXPECT_TRUE(leftZone);
    EXPECT_FLOAT_EQ(car()->maxspeed, zone->TargetSpeed) << "the zone's maximum stays after leaving it";
    EXPECT_NE(stock, zone->TargetSpeed);
    // One unit over the maximum is allowed, since a limited car can run slightly past its limit.
    EXPECT_LE(fastestAfterZone, zone->TargetSpeed + 1.0f);
    int taps = 0;
    // The comparison adds 1 for each light impact, so other kinds of haptics do not disturb the
    // count.
    for (sdk::HapticType h : sdk::Haptics::Played()) taps += h == sdk::HapticType::LightImpact;
    EXPECT_EQ(taps, 1) << "one light tap for the one bump";
}

// The steering type chosen in the menu is the one the next level drives with.
TEST_F(DrivingLayerTest, SteeringChosenInTheMenuDrivesTheNextLevel) {
    struct Case {
        int button;
        MobileController input;
    };
    for (const Case& c : {Case{1, MobileController::TouchScreen}, Case{2, MobileController::SteeringWheel},
                          Case{3, MobileController::Gyro}}) {
        SCOPED_TRACE(c.button);
        Clean();
        // Build index 1 is the menu. One frame lets it start before its button is used.
        ASSERT_TRUE(SceneManager::LoadSceneNow(1));
        Engine::Frame(kFrame);
        auto* menu = GameObject::FindObjectOfType<MainMenuNEW>();
        ASSERT_NE(menu, nullptr);
        menu->SettingsButtons(c.button);
        // No Clean between the menu and this load: the choice has to survive the change of scene.
        ASSERT_NE(Load(kMission1), nullptr) << Log();
        EXPECT_EQ(VehicleSettings::mobileController, c.input);
        // Goes beyond the setting itself, as the mission must also be cleared with this kind of
        // steering in force.
        const std::string line = Drive();
        EXPECT_TRUE(Cleared(line)) << line;
    }
}

}  // namespace
