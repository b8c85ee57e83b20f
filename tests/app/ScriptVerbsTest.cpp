// The runners' script actions on the real career mission 1: every action once,
// as a script line would give it, and the keyboard driving the car through
// the `key` action as it does on the desktop.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <algorithm>
#include <functional>
#include <string>

#include "app/game/DrivingKeys.h"
#include "app/game/GameVerbs.h"
#include "app/game/ScriptRunner.h"
#include "level/GameControllerNEW.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Input.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/MobileInput.h"

using namespace platform;
using carpark::script::RunState;
using carpark::script::ScriptRunner;

namespace {

// Runs script lines through a ScriptRunner against the loaded level at build index 2 and checks
// what they did to the engine, the input and the level's own objects. The fixture starts each test
// from a clean state, and Runner() hands the fixture's driving keys to each runner it makes. The
// first test feeds a table of single lines to one running scene, so later rows build on what
// earlier rows left behind. The second plays a timed script inside a hand-written frame loop and
// measures how the car moved.
constexpr int kMission1 = 2;
constexpr const char* kGas = "LevelUI/Canvas/HUD/DriveControls/Gas";

class ScriptVerbsTest : public ::testing::Test {
protected:
    void SetUp() override {
        carpark::testing::CleanStart();
        ASSERT_TRUE(SceneManager::LoadSceneNow(kMission1)) << carpark::testing::LogText();
        Engine::Advance(1.0f);
        level_ = GameObject::FindObjectOfType<GameControllerNEW>();
        ASSERT_NE(level_, nullptr);
    }
    void TearDown() override {
        // A test can end with a key still down, as the table does with F5. The keys are let go
        // while the scene is still loaded, and only then is everything cleared.
        keys_.ReleaseAll();
        carpark::testing::CleanStart();
    }

    // A runner as the front ends make it.
    ScriptRunner Runner() {
        ScriptRunner r;
        carpark::script::AddGameVerbs(r, keys_);
        return r;
    }
    // A missing object or a missing MobileInput also gives false. The row that presses the gas
    // therefore comes first and proves the control is there before the release row relies on
    // false.
    static bool Pressing(const char* path) {
        GameObject* go = GameObject::Find(path);
        auto* m = go ? go->GetComponent<MobileInput>() : nullptr;
        return m && m->pressing();
    }

    // Lives in the fixture because a key goes down and up in separate rows, each with its own
    // runner, and both must act on the same key state.
    carpark::DrivingKeys keys_;
    // Looked up anew by each SetUp. The table's last row loads another scene, so no row after it
    // may use this pointer.
    GameControllerNEW* level_ = nullptr;
};

// The order of the rows matters: expect-log finds what the log row wrote, release undoes press,
// and key up undoes key down. The load row stands last because it replaces the scene the other
// rows work on.
TEST_F(ScriptVerbsTest, EveryActionDoesWhatItSaysOrFailsWithWhy) {
    struct Case {
        std::string line;
        const char* failure;  // part of the one failure it adds, or nullptr
        // Asked after the action has run and 0.3 s of frames have passed, for failing rows as
        // well.
        std::function<bool(const RunState&)> done;
    };
    // For rows where the list of failures, empty or not, is the whole check.
    const auto none = [](const RunState&) { return true; };
    const Case cases[] = {
        {"log verbs-said-this", nullptr, [](const RunState&) { return Debug::Contains("verbs-said-this"); }},
        {"expect-log verbs-said-this", nullptr, none},
        {"expect-log never said", "never said", none},
        {"expect-object LevelUI/Canvas/HUD/EngineBtn", nullptr, none},
        {"expect-object No/Such/Thing", "No/Such/Thing", none},
        {"expect-scene Mission1", nullptr, none},
        {"expect-scene 2", nullptr, none},
        {"expect-scene Puzzle", "Puzzle", none},
        {std::string("press ") + kGas, nullptr, [](const RunState&) { return Pressing(kGas); }},
        {std::string("release ") + kGas, nullptr, [](const RunState&) { return !Pressing(kGas); }},
        {"press LevelUI/Canvas/HUD", "has nothing that takes Press", none},
        // Keys reach the input and, through the driving keys, the on-screen controls.
        {"key UpArrow down", nullptr,
         [](const RunState&) { return Input::GetKey(KeyCode::UpArrow) && Pressing(kGas); }},
        {"key UpArrow up", nullptr,
         [](const RunState&) { return !Input::GetKey(KeyCode::UpArrow) && !Pressing(kGas); }},
        {"key F5 down", nullptr, [](const RunState&) { return Input::GetKey(KeyCode::F5); }},
        {"key Alpha1 up", nullptr, none},
        {"key Turbo down", "no key named \"Turbo\"", none},
        {"tap LevelUI/Canvas/HUD/EngineBtn", nullptr,
         [this](const RunState&) {
             // Both states count, since the 0.3 s before the check may end while the engine is
             // still starting or when it already runs.
             return level_->vehicleController &&
                    (level_->vehicleController->engineStarting || level_->vehicleController->engineRunning);
         }},
        {"tap No/Such/Button", "No/Such/Button", none},
        {"timescale 0.5", nullptr, [](const RunState&) { return Time::timeScale == 0.5f; }},
        {"timescale -1", "timescale needs a number", none},
        {"call LevelUI GameControllerNEW gamePaused", nullptr, [](const RunState&) { return Time::timeScale == 0.0f; }},
        {"call LevelUI GameControllerNEW noSuchMethod", "no method \"noSuchMethod\"", none},
        {"quit", nullptr, [](const RunState& s) { return s.quit; }},
        {"load 121", nullptr, [](const RunState&) { return SceneManager::GetActiveScene()->buildIndex == 121; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new runner and a new RunState for each row keep the failure count and the quit flag
        // from carrying over, while the scene, keys and time scale do carry over.
        ScriptRunner runner = Runner();
        std::string error;
        ASSERT_TRUE(runner.Add({"0 " + c.line, "case"}, error)) << error;
        RunState state;
        // Time 0 is already past on the running clock, so the line is due at once. The unscaled
        // clock is used because some rows change the time scale.
        runner.RunDue(Time::unscaledTime, state);
        Engine::Advance(0.3f);
        if (c.failure) {
            ASSERT_EQ(state.failures.size(), 1u);
            EXPECT_NE(state.failures[0].find(c.failure), std::string::npos) << state.failures[0];
        } else {
            // The message reads failures[0] only when the check has failed, and then the list has
            // at least one entry.
            EXPECT_TRUE(state.failures.empty()) << state.failures[0];
        }
        EXPECT_TRUE(c.done(state)) << carpark::testing::LogText();
    }
}

// The engine key and the arrows drive mission 1 from the script alone, with
// the frame loop of the headless runner.
TEST_F(ScriptVerbsTest, KeysStartTheEngineAndDriveMissionOne) {
    ScriptRunner runner = Runner();
    std::string error;
    // The gas is held from 2.5 s to 5.0 s, which is the 2.5 s the speed check below speaks of.
    ASSERT_TRUE(runner.Parse("1.5 key E down\n"
                             "1.6 key E up\n"
                             "2.5 key UpArrow down\n"
                             "5.0 key UpArrow up\n",
                             error))
        << error;
    CarController* car = level_->vehicleController.get();
    ASSERT_NE(car, nullptr);
    const Vector3 start = car->transform()->position();
    RunState state;
    float fastest = 0.0f;
    // The last pass starts just below 5.0 s and ends at or past it, and RunDue follows the frame,
    // so the release at 5.0 is run too.
    while (Time::unscaledTime < 5.0f) {
        // A line that comes due acts after the frame that reached its time, so the next pass is
        // the first whose frame sees the key.
        keys_.BeginFrame();
        Engine::Frame(1.0f / 60.0f);
        runner.RunDue(Time::unscaledTime, state);
        // The highest speed is kept, so the check does not depend on how fast the car is in the
        // very last frame.
        fastest = std::max(fastest, car->speed);
    }
    EXPECT_TRUE(state.failures.empty()) << state.failures[0];
    EXPECT_TRUE(car->engineRunning);
    EXPECT_EQ(level_->currentState, GameControllerNEW::GameState::isGamePlay)
        << "E clicks the engine button, which starts the level's clock";
    EXPECT_GT(fastest, 15.0f) << "km/h after 2.5 s of gas";
    EXPECT_GT((car->transform()->position() - start).magnitude(), 5.0f);
}

}  // namespace
