// Drives the player's car through a driving level the way a player would:
// it only taps the level's engine button, holds or lets go of the on-screen
// Gas, Brake and Handbrake buttons, and steers with the Left and Right
// buttons or by turning the on-screen wheel with a finger, whichever the
// level shows. With tilt steering it first picks the buttons in the pause
// menu, as a player without a tilting device would. It never writes into
// the car. The plan is read from the level itself: the checkpoints of
// the route in order, then a straight run into the bay (backwards for a
// reverse bay), where it stops on the bay's centre and holds still. In a
// fifth-wheel level the run ends in the activation zone and the fifth-wheel
// manoeuvre (AutopilotFifthWheel) takes over. Tutorials, gates and the car
// transporter are AutopilotDressing's.
//
// Call Step() once before every engine frame. The runner, the tests and the
// benchmarks all drive the same way.
#pragma once

#include <string>
#include <vector>

#include "app/game/AutopilotDressing.h"
#include "app/game/AutopilotTraffic.h"
#include "app/game/AutopilotFifthWheel.h"
#include "app/game/AutopilotOneTouch.h"
#include "app/game/WheelFinger.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class GameControllerNEW;

namespace platform {
class CarController;
class MobileInput;
class SteeringWheel;
}  // namespace platform

namespace carpark {

class Autopilot {
public:
    struct Waypoint {
        platform::Vector3 position;
        bool reverse = false;
        // The car comes to a standstill here (the bay, or a change of direction).
        bool stop = false;
    };
    enum class Phase { WaitingForLevel, StartingEngine, Driving, Holding, Finished };

    // Cruising speed between the points, m/s.
    float cruiseSpeed = 5.0f;
    // Crash on purpose: after this many seconds of driving, head for the
    // nearest of the level's obstacles at cruising speed; once the car has
    // crashed, carry on with the plan. Negative: never.
    float crashAt = -1.0f;

    void Step();

    Phase phase() const { return phase_; }
    const std::vector<Waypoint>& plan() const { return plan_; }
    // Index of the waypoint being driven to.
    size_t target() const { return target_; }
    // The driver of one-touch levels, which Step() hands them to.
    const AutopilotOneTouch& oneTouch() const { return oneTouch_; }
    // Why the autopilot cannot drive this level (empty while it can).
    const std::string& problem() const { return problem_; }

    // The plan for the level that is running: route checkpoints, then the bay.
    static std::vector<Waypoint> PlanLevel(platform::Vector3 carPosition, platform::Vector3 carForward);

private:
    struct Controls {
        platform::Ref<platform::MobileInput> gas, brake, left, right, handbrake;
        platform::Ref<platform::SteeringWheel> wheel;
        bool complete() const { return gas && brake && left && right && handbrake; }
    };

    bool Attach();
    void Drive(platform::CarController& car);
    void Hold(bool gas, bool brake, bool handbrake);
    void Steer(float wanted, float current);
    void SteerWith(float wanted, platform::CarController& car);
    void TurnWheel(float wanted);
    void LetGoOfWheel();
    // Tilt steering: pause, pick the buttons, resume. True while doing so.
    bool SwitchToButtons(GameControllerNEW& level);
    void ReleaseAll();
    // The crash on purpose; true while it has the wheel.
    bool CrashStep(platform::CarController& car);
    static void Set(const platform::Ref<platform::MobileInput>& button, bool down);

    platform::Ref<GameControllerNEW> level_;
    AutopilotOneTouch oneTouch_;
    Phase phase_ = Phase::WaitingForLevel;
    Controls controls_;
    std::vector<Waypoint> plan_;
    size_t target_ = 0;
    platform::Vector3 segmentStart_;
    float wheelBase_ = 2.4f;
    float engineTapAt_ = -10.0f;
    float stoppedFor_ = 0.0f;
    // A finger of its own for the wheel.
    WheelFinger wheelFinger_{9};
    int switchStep_ = 0;
    float switchAt_ = -10.0f;
    std::string problem_;
    float drivenFor_ = 0.0f;
    bool crashed_ = false;
    AutopilotTraffic traffic_;
    AutopilotFifthWheel fifthWheel_;
    AutopilotDressing dressing_;
};

}  // namespace carpark
