/*
 * Drives a GameControllerNEW from the fixture through its countdown, its pause, fail and clear
 * panels, the control schemes and the scene loads, and checks the fields, labels and stored
 * preferences it leaves. A test builds a level with MakeLevel, changes settings, runs one frame so
 * that the controller starts, then calls StartGameplay or a panel method and advances simulated
 * time. The time scale, the audio volume, isPsdClrdFld and the preferences are shared by the whole
 * process, so a test that builds one level per case calls Clean before each.
 */
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/sdk/AdsSimulator.h"
#include "platform/core/Reflection.h"
#include "platform/vehiclekit/VehicleSettings.h"
#include "services/AdsCallerManager.h"

using namespace platform;
using sdk::AdAction;
using sdk::AdKind;
using sdk::AdsSimulator;
using State = GameControllerNEW::GameState;

namespace {

class LevelControllerTest : public LevelFixture {};

TEST_F(LevelControllerTest, TimeTextSplitsWholeMinutesAndSeconds) {
    // Fractions are cut, not rounded, so 59.9 gives 00:59; 75 splits into 1 minute and 15 seconds.
    // Values below zero are held at 00:00, which matters because the countdown itself goes down to
    // -1 or lower.
    const std::pair<float, const char*> cases[] = {
        {30.0f, "00:30"}, {0.0f, "00:00"}, {75.0f, "01:15"}, {59.9f, "00:59"}, {600.0f, "10:00"},
        {-1.0f, "00:00"}, {-75.0f, "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GameControllerNEW::TimeText(seconds), text) << seconds;
}

TEST_F(LevelControllerTest, TimerWaitsForAStartControlThenFailsAtMinusOne) {
    Level l = MakeLevel(30);
    Engine::Advance(3.0f);
    EXPECT_EQ(l.gc->currentState, State::isWaitForStart);
    EXPECT_FLOAT_EQ(l.gc->presentLevelTimer, 30.0f) << "no countdown before a start control";
    EXPECT_EQ(l.gameTime->text, "00:30") << "the whole time shows before the start";

    l.gc->StartGameplay();
    EXPECT_EQ(l.gc->currentState, State::isGamePlay);
    // Half a second covers only the first tick. A tick writes the label before it takes its second
    // off, so the label still reads 00:30 while the timer is already 29.
    Engine::Advance(0.5f);
    EXPECT_EQ(l.gameTime->text, "00:30") << "the first call in play shows the full time";
    EXPECT_FLOAT_EQ(l.gc->presentLevelTimer, 29.0f);

    std::string lastShown;
    // The bound is 40 simulated seconds, 2400 frames, well above the 30 ticks still due, so a
    // countdown that never fails ends the loop instead of hanging it. The label is read after each
    // frame, so lastShown keeps the text of the failing one.
    for (int i = 0; i < 60 * 40 && !l.gc->levelfailed; ++i) {
        Engine::Frame(1.0f / 60.0f);
        lastShown = l.gameTime->text;
    }
    ASSERT_TRUE(l.gc->levelfailed);
    EXPECT_EQ(lastShown, "00:00") << "the call that shows 00:00 fails the level";
    EXPECT_FLOAT_EQ(l.gc->presentLevelTimer, -1.0f);
    EXPECT_TRUE(l.gameOverDialogue->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.0f);
    EXPECT_TRUE(GameControllerNEW::isPsdClrdFld);
    EXPECT_EQ(l.failTime->text, "00:30") << "a time-out took the level's whole time, not a second more";
    // The timer stands at -1 here, so plain subtraction would give 30 - (-1) = 31; the time used
    // is capped at the level's 30.
    EXPECT_FLOAT_EQ(l.gc->gameoverTimer, 30.0f);
    EXPECT_EQ(l.failTarget->text, "00:30");
}

// With mode 3 unlocked the countdown passes zero without ending the level, so five seconds on a
// two-second level leave a negative timer and no fail panel.
TEST_F(LevelControllerTest, ModeThreeUnlockedLetsTheTimerRunOut) {
    PlayerPrefsManager::SetModeUnlocked(3);
    Level l = MakeLevel(2);
    Frames(1);
    l.gc->StartGameplay();
    Engine::Advance(5.0f);
    EXPECT_FALSE(l.gc->levelfailed);
    EXPECT_LT(l.gc->presentLevelTimer, 0.0f);
    EXPECT_FALSE(l.gameOverDialogue->activeSelf());

    // Parked after the countdown ran out: the drive took the whole time.
    l.gc->LevelCleared();
    EXPECT_EQ(l.clearYourTime->text, "00:02");
    // MakeLevel sets level number 7, so the key is bestTime_7. The stored value is capped at the
    // level's 2 seconds, like the label.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("bestTime_" + std::to_string(l.gc->levelNo)), 2.0f);
}

TEST_F(LevelControllerTest, AClearFreezesTheHudTimerAtTheTimeLeft) {
    // Mode 3 lets the countdown run past zero: the label must still stop.
    PlayerPrefsManager::SetModeUnlocked(3);
    Level l = MakeLevel(10);
    l.gc->ClearLevelReward = Label(l.root, "ClearLevelReward");
    l.gc->cashReward = 250;
    GameObject* gas = GameObject::New("Gas", l.root->transform());
    l.gc->hudControls = {Ref<GameObject>(gas)};
    Frames(1);
    l.gc->StartGameplay();
    Engine::Advance(3.5f);
    l.gc->LevelCleared();
    const std::string atClear = l.gameTime->text;
    // levelClearTimer is the time used, so 10 minus it is the time left. A tick shows the value
    // before subtracting, so the label could lag a second behind the timer; this demands that both
    // agree once the level is cleared.
    EXPECT_EQ(atClear, GameControllerNEW::TimeText(10.0f - l.gc->levelClearTimer));
    EXPECT_EQ(l.clearYourTime->text, GameControllerNEW::TimeText(l.gc->levelClearTimer));
    EXPECT_EQ(l.gc->ClearLevelReward->text, "+250");
    EXPECT_FALSE(gas->activeSelf()) << "the driving controls make way for the panel";
    // Fifteen seconds exceed the whole level time, so a countdown still writing to the label would
    // have changed it by now.
    Engine::Advance(15.0f);
    EXPECT_EQ(l.gameTime->text, atClear);
}

TEST_F(LevelControllerTest, FailPanelSaysWhyTheLevelEnded) {
    struct Case {
        const char* why;
        // A plain function pointer is enough because the lambdas capture nothing. The controller
        // comes in as an argument, since each case builds its own after the table exists.
        void (*end)(GameControllerNEW&);
        const char* title;
    };
    // In the first case a two-second level shows 2, 1 and 0 on successive ticks and fails on the
    // last, so four seconds are ample. The other cases end the level by a direct call, with no
    // frame before the check.
    const Case cases[] = {
        {"time", [](GameControllerNEW&) { Engine::Advance(4.0f); }, "TIME'S UP"},
        {"crash, no offer", [](GameControllerNEW& gc) {
             gc.isRewindFirstTime = true;  // the one rewind is used up
             gc.YouCrashed();
         }, "YOU CRASHED"},
        {"crash, offer refused", [](GameControllerNEW& gc) { gc.SkipCrash(); }, "YOU CRASHED"},
        {"objective", [](GameControllerNEW& gc) { gc.gameOver(); }, "LEVEL FAILED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Clean();
        Level l = MakeLevel(2);
        l.gc->gameOverTitle = Label(l.root, "Title");
        Frames(1);
        l.gc->StartGameplay();
        c.end(*l.gc);
        ASSERT_TRUE(l.gc->levelfailed);
        EXPECT_EQ(l.gc->gameOverTitle->text, c.title);
    }
}

TEST_F(LevelControllerTest, PauseFreezesTheTimerAndResumeContinues) {
    Level l = MakeLevel(60);
    Frames(1);
    l.gc->StartGameplay();
    // Stopping half a second between ticks keeps small frame rounding from adding or losing one,
    // so the two seconds after the resume hold exactly two ticks.
    Engine::Advance(3.5f);
    const float before = l.gc->presentLevelTimer;
    EXPECT_LT(before, 60.0f);

    l.gc->gamePaused();
    EXPECT_TRUE(l.pauseDialogue->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(GameControllerNEW::isPsdClrdFld);
    // The time scale is 0, so these five seconds bring no game time and the timer must not move.
    Engine::Advance(5.0f);
    EXPECT_FLOAT_EQ(l.gc->presentLevelTimer, before);

    l.gc->gamePausedOptions(0);
    EXPECT_FALSE(l.pauseDialogue->activeSelf());
    EXPECT_FALSE(GameControllerNEW::isPsdClrdFld);
    EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);
    Engine::Advance(2.0f);
    EXPECT_FLOAT_EQ(l.gc->presentLevelTimer, before - 2.0f);
}

TEST_F(LevelControllerTest, MissionLabelByModeAndBuildIndex) {
    struct Case {
        int buildIndex, mode;
        const char* label;
    };
    // The number counts within the mode: 2 - 1 = 1 in mode 0, 60 - 53 = 7 in mode 1, 110 - 104 = 6
    // in mode 2. Modes 3 and 4 leave the label as MakeLevel wrote it.
    const Case cases[] = {
        {60, 1, "MISSION   7"}, {2, 0, "MISSION   1"},  {110, 2, "MISSION   6"},
        {60, 3, "untouched"},   {60, 4, "untouched"},
    };
    for (const Case& c : cases) {
        // Joins both inputs in one number for the trace: index 60 with mode 3 prints 603.
        SCOPED_TRACE(c.buildIndex * 10 + c.mode);
        Clean();
        PlayerPrefsManager::SetSelectedMode(c.mode);
        Level l = MakeLevel(30, c.buildIndex);
        Frames(1);
        EXPECT_EQ(l.missionNo->text, c.label);
    }
}

TEST_F(LevelControllerTest, ControlSchemesMapToTheVehicleInput) {
    Level l = MakeLevel(30);
    Frames(1);
    l.gc->controlSelectionOpt(1);
    EXPECT_EQ(PlayerPrefsManager::GetControls(), 1);
    EXPECT_EQ(VehicleSettings::mobileController, MobileController::SteeringWheel);
    // An index past the last scheme must change neither the stored choice nor the vehicle setting.
    l.gc->controlSelectionOpt(3);
    EXPECT_EQ(PlayerPrefsManager::GetControls(), 1) << "out of the table";
    EXPECT_EQ(VehicleSettings::mobileController, MobileController::SteeringWheel);
    l.gc->gamePausedOptions(5);
    EXPECT_EQ(VehicleSettings::mobileController, MobileController::Gyro);

    // The control dialogue only opens before the level start.
    l.gc->controlSelectionFunction();
    EXPECT_EQ(l.gc->currentState, State::isWaitForStart);
    // The state is set by hand to reach the one step from which the dialogue is expected to open.
    l.gc->currentState = State::isObjective;
    l.gc->controlSelectionFunction();
    EXPECT_EQ(l.gc->currentState, State::isControlSelection);
    // The earlier choices left the controller waiting for the start; the same call starts play
    // only when made from isControlSelection.
    l.gc->controlSelectionOpt(0);
    EXPECT_EQ(l.gc->currentState, State::isGamePlay) << "a choice in the dialogue starts play";
}

TEST_F(LevelControllerTest, PanelOptionsLoadTheirScenes) {
    struct Case {
        const char* name;
        int panel;  // 0 pause, 1 fail, 2 clear
        int option;
        bool lowEnd;
        int scene;
    };
    // The level sits at build index 60, so a restart loads 60 and next loads 61. Home depends on
    // the device, 1 or 124, while the level list goes to 1 on both.
    const Case cases[] = {
        {"pause restart", 0, 1, false, 60},     {"pause restart low-end", 0, 1, true, 60},
        {"pause home", 0, 2, false, 1},         {"pause home low-end", 0, 2, true, 124},
        {"level list", 0, 8, false, 1},         {"level list low-end", 0, 8, true, 1},
        {"fail restart", 1, 0, false, 60},      {"fail home low-end", 1, 1, true, 124},
        {"clear next", 2, 0, false, 61},        {"clear home", 2, 2, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        PlayerPrefs::SetInt("LowEndDevice", c.lowEnd ? 1 : 0);
        Level l = MakeLevel(30);
        Frames(1);
        // Stands in for the freeze an open panel brings. The pause and clear options must have
        // lifted it by the time they return; the fail options are not held to that here.
        Time::timeScale = 0.0f;
        if (c.panel == 0) l.gc->gamePausedOptions(c.option);
        if (c.panel == 1) l.gc->gameOverOptions(c.option);
        if (c.panel == 2) l.gc->LevelClearOptions(c.option);
        EXPECT_TRUE(l.loadingScreen->activeSelf());
        if (c.panel != 1) {
            EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
        }
        Engine::Advance(1.0f);
        EXPECT_EQ(ActiveBuildIndex(), c.scene);
        // The whole conjunction is the condition of the ?: operator, so 1 is expected only for the
        // pause panel's level list.
        EXPECT_EQ(PlayerPrefs::GetInt("GotoLevels"), c.option == 8 && c.panel == 0 ? 1 : 0);
    }
}

TEST_F(LevelControllerTest, RestartShowsAnInterstitialOnlyOffLowEndDevices) {
    for (bool lowEnd : {false, true}) {
        SCOPED_TRACE(lowEnd);
        Clean();
        GameObject::New("AdsManager")->AddComponent<AdsCallerManager>();
        // Gives the ad manager time to start before the device flag is set, so both cases begin
        // from the same ad state. The count expected in the second case is 0, which relies on
        // Clean resetting the simulator.
        Engine::Advance(1.0f);
        PlayerPrefs::SetInt("LowEndDevice", lowEnd ? 1 : 0);
        Level l = MakeLevel(30);
        l.gc->isLvlClrAdON = true;
        Frames(1);
        l.gc->gamePausedOptions(1);
        EXPECT_EQ(AdsSimulator::Count(AdKind::Interstitial, AdAction::ShowRequested), lowEnd ? 0 : 1);
        Engine::Advance(1.0f);
        EXPECT_EQ(ActiveBuildIndex(), 60);
    }
}

TEST_F(LevelControllerTest, SoundAndMusicOptionsFlipTheStore) {
    Level l = MakeLevel(30);
    Frames(1);
    // A cleared store reads 0, so the first flip gives 1 and the second gives 0 again.
    l.gc->gamePausedOptions(6);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
    EXPECT_EQ(l.gc->soundStatus, 1);
    l.gc->gamePausedOptions(6);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 0);
    l.gc->gamePausedOptions(7);
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1);
    EXPECT_EQ(l.gc->musicStatus, 1);
    l.gc->gamePausedOptions(7);
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), 0);
    EXPECT_EQ(l.gc->musicStatus, 0);
}

}  // namespace

namespace {

TEST_F(LevelControllerTest, LoadingBarFillsEachFrameUntilTheLoadIsDone) {
    Level l = MakeLevel(30);
    auto* bar = GameObject::New("loadingImage", l.loadingScreen->transform())->AddComponent<Image>();
    l.gc->loadingImage = bar;
    Frames(1);
    l.gc->gamePausedOptions(1);
    // Each step adds 2 to the counter and the fill is the counter over 100: 2 gives 0.02, 4 gives
    // 0.04.
    EXPECT_FLOAT_EQ(l.gc->counter, 2.0f) << "the first step runs at once";
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.02f);
    Frames(1);
    EXPECT_FLOAT_EQ(l.gc->counter, 4.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.04f);
    ASSERT_TRUE(l.gc->loadingProgress);
    EXPECT_FALSE(l.gc->loadingProgress->isDone());
}

}  // namespace

namespace {

// Stands in for the device-tier component, reached by its method names.
class FakeTier : public Behaviour {
public:
    // Keeps the calls in order of arrival, so the test checks their sequence as well as their
    // number.
    std::vector<std::string> calls;
    void DisableThese() { calls.push_back("DisableThese"); }
    void EnableThese() { calls.push_back("EnableThese"); }
    void DestroyThese() { calls.push_back("DestroyThese"); }
};

TEST_F(LevelControllerTest, DeviceTierComponentIsToldAboutPauseResumeAndResult) {
    // The names must be registered before the controller sends its first message, because the
    // strings are all that links it to this class.
    TypeRegistry::Register<FakeTier>("FakeTier")
        .Method("DisableThese", &FakeTier::DisableThese)
        .Method("EnableThese", &FakeTier::EnableThese)
        .Method("DestroyThese", &FakeTier::DestroyThese);
    Level l = MakeLevel(30);
    auto* tier = l.root->AddComponent<FakeTier>();
    l.gc->_optimization = tier;
    Frames(1);
    l.gc->gamePaused();
    l.gc->gamePausedOptions(0);
    l.gc->gameOver();
    EXPECT_EQ(tier->calls, (std::vector<std::string>{"DisableThese", "EnableThese", "DestroyThese"}));
}

}  // namespace
