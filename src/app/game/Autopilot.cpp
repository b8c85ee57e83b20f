/*
 * Plays a level by working its on-screen controls, one Step at a time. Step passes through a chain
 * of gates that may each end the turn, from finding the level to starting the engine and the
 * special cases, before it reaches Drive. PlanLevel builds the waypoints, and Drive follows them
 * through target_ and segmentStart_, picks a steering lock and a speed, and passes them to
 * SteerWith and Hold. Buttons stay held between steps until something releases them. Timers add up
 * Time::deltaTime, so Step belongs in the frame loop, once per frame.
 */
#include "app/game/Autopilot.h"
#include "app/game/AutopilotGears.h"
#include "app/game/AutopilotTaxi.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/game/GroundPlane.h"
#include "level/Checkpoints.h"
#include "level/FinalParking.h"
#include "level/GameControllerNEW.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Input.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/MobileInput.h"
#include "platform/vehiclekit/SteeringWheel.h"
#include "platform/vehiclekit/VehicleSettings.h"

using namespace platform;

namespace carpark {
namespace {

constexpr const char* kEngineButton = "LevelUI/Canvas/HUD/EngineBtn";
// How far before the bay the straight run in begins.
constexpr float kRunIn = 9.0f;
// The car counts as standing when slower than this, m/s.
constexpr float kStill = 0.05f;
constexpr float kDeceleration = 1.2f;

// The fallback matters because a wheel base of zero would make Drive's steering angle zero
// whatever the aim.
float WheelBase(const CarController& car) {
    const float base = car.wheelBase();
    return base > 0.0f ? base : 2.4f;
}

}  // namespace

// A point's direction depends on where the points before it leave the car, so from and heading
// move along with the plan. Checkpoints come first, then the parking spot or, without one, stops
// or an approach.
std::vector<Autopilot::Waypoint> Autopilot::PlanLevel(Vector3 carPosition, Vector3 carForward) {
    std::vector<Waypoint> plan;
    Vector3 from = Flat(carPosition);
    Vector3 heading = FlatDirection(carForward);
    // Without a direction given, a point behind the car (and not far off to
    // the side) is reached backwards. A change of direction stops first.
    auto add = [&](Vector3 p, bool stop, std::optional<bool> backwards = std::nullopt) {
        p = Flat(p);
        const Vector3 d = p - from;
        const Vector3 right{heading.z, 0.0f, -heading.x};
        const float along = Vector3::Dot(d, heading);
        // Behind means more than 1 m back and within 45 degrees of straight back: a point 5 behind
        // and 2 aside is reversed to, one 5 behind and 6 aside is reached forwards.
        const bool reverse = backwards.value_or(along < -1.0f && std::fabs(Vector3::Dot(d, right)) < -along);
        if (!plan.empty() && plan.back().reverse != reverse) plan.back().stop = true;
        plan.push_back({p, reverse, stop});
        // Reversing leaves the nose pointing away from the travel. Hops of 0.5 m or less keep the
        // old heading.
        if (d.magnitude() > 0.5f) heading = reverse ? FlatDirection(from - p) : FlatDirection(d);
        from = p;
    };

    for (Checkpoints* route : GameObject::FindObjectsOfType<Checkpoints>())
        for (const auto& cp : route->Checkpoint)
            if (cp) add(cp->transform()->position(), false);

    FinalParking* spot = nullptr;
    // The first spot found is replaced by one with isCallLevelClear; among several of those the
    // last wins.
    for (FinalParking* s : GameObject::FindObjectsOfType<FinalParking>())
        if (!spot || s->isCallLevelClear) spot = s;
    if (!spot) {
        // A taxi run or a race: its stops, forwards.
        const std::vector<AutopilotStop> stops = AutopilotTaxi::Plan();
        for (const AutopilotStop& s : stops) add(s.position, s.stop, false);
        if (!stops.empty()) return plan;
        auto way = AutopilotFifthWheel::FindApproach(kRunIn);
        if (!way) way = AutopilotDressing::FindDeck(kRunIn);
        if (way) {
            add(way->from, false, false);
            add(way->to, true, false);
        }
        return plan;
    }
    const Vector3 mid = Flat(spot->transform()->position());
    const Vector3 bay = FlatDirection(spot->transform()->forward());
    // The run in is straight, and backwards into a reverse bay (facing out of it).
    const bool back = spot->reverseParking;
    // With the bay at z = 20 facing +z, the run in starts at z = 11, or at z = 29 for a reverse
    // bay. The direction is given outright, so add does not work it out from the heading.
    add(back ? mid + bay * kRunIn : mid - bay * kRunIn, false, back);
    add(mid, true, back);
    return plan;
}

// Acts only when the button's state differs, so it can be called every step without repeating a
// press.
void Autopilot::Set(const Ref<MobileInput>& button, bool down) {
    if (!button) return;
    if (down && !button->pressing()) button->Press();
    if (!down && button->pressing()) button->Release();
}

void Autopilot::LetGoOfWheel() { wheelFinger_.LetGo(controls_.wheel.get()); }

void Autopilot::TurnWheel(float wanted) { wheelFinger_.Turn(controls_.wheel.get(), wanted); }

// wanted runs from -1, full left, to 1, full right. The way of steering not in use is let go
// first, so wheel and arrow buttons do not work against each other.
void Autopilot::SteerWith(float wanted, CarController& car) {
    if (VehicleSettings::mobileController == MobileController::SteeringWheel && controls_.wheel) {
        Set(controls_.left, false);
        Set(controls_.right, false);
        TurnWheel(wanted);
    } else {
        LetGoOfWheel();
        Steer(wanted, car.steerInput);
    }
}

// Leaves Gyro steering by way of the pause menu. switchStep_ is 0 when idle, otherwise the number
// of the next tap; returning true makes Step do nothing else this turn.
bool Autopilot::SwitchToButtons(GameControllerNEW& level) {
    using S = GameControllerNEW::GameState;
    if (switchStep_ == 0) {
        if (VehicleSettings::mobileController != MobileController::Gyro) return false;
        if (level.currentState != S::isGamePlay && level.currentState != S::isWaitForStart) return false;
        switchStep_ = 1;
    }
    // One tap every half second (real time: the pause stops the game clock).
    if (Time::unscaledTime - switchAt_ < 0.5f) return true;
    switchAt_ = Time::unscaledTime;
    static const char* const kTaps[] = {"LevelUI/Canvas/HUD/PauseBtn", "LevelUI/Canvas/pauseDialogue/ControlButtons",
                                        "LevelUI/Canvas/pauseDialogue/Resume"};
    if (!Input::TapObject(kTaps[switchStep_ - 1])) problem_ = std::string("cannot tap ") + kTaps[switchStep_ - 1];
    // After the third tap it is idle again, and if the mode is still Gyro a later call starts
    // over. A failed tap is noted but does not stop the sequence.
    switchStep_ = switchStep_ == 3 ? 0 : switchStep_ + 1;
    return true;
}

void Autopilot::ReleaseAll() {
    LetGoOfWheel();
    Set(controls_.gas, false);
    Set(controls_.brake, false);
    Set(controls_.left, false);
    Set(controls_.right, false);
    Set(controls_.handbrake, false);
}

void Autopilot::Hold(bool gas, bool brake, bool handbrake) {
    Set(controls_.gas, gas);
    Set(controls_.brake, brake);
    Set(controls_.handbrake, handbrake);
}

void Autopilot::Steer(float wanted, float current) {
    // The buttons ease the steering in and out; holding one side or letting
    // go moves it towards the wanted lock.
    constexpr float band = 0.04f;
    // With wanted 0.5 and current 0.3, right is held; at 0.48 no branch applies and the buttons
    // stay as they are. Both are let go only when wanted itself is near the middle.
    if (wanted > current + band) {
        Set(controls_.left, false);
        Set(controls_.right, true);
    } else if (wanted < current - band) {
        Set(controls_.right, false);
        Set(controls_.left, true);
    } else if (std::fabs(wanted) < band) {
        Set(controls_.left, false);
        Set(controls_.right, false);
    }
}

bool Autopilot::Attach() {
    // Starts from nothing, so no button of an earlier search lingers. If a type occurs more than
    // once, the last one found is used.
    controls_ = {};
    controls_.wheel = GameObject::FindObjectOfType<SteeringWheel>(true);
    for (MobileInput* b : GameObject::FindObjectsOfType<MobileInput>(true)) {
        switch (b->buttonType) {
            case MobileButtonType::Gas: controls_.gas = b; break;
            case MobileButtonType::Brake: controls_.brake = b; break;
            case MobileButtonType::Left: controls_.left = b; break;
            case MobileButtonType::Right: controls_.right = b; break;
            case MobileButtonType::Handbrake: controls_.handbrake = b; break;
        }
    }
    if (!controls_.complete()) {
        problem_ = "the level has no on-screen Gas, Brake, Left, Right and Handbrake buttons";
        return false;
    }
    return true;
}

void Autopilot::Step() {
    // Tried until a GameControllerNEW has been found; when it returns true it has used up the
    // step.
    if (!level_ && oneTouch_.Step()) {
        phase_ = oneTouch_.finished() ? Phase::Finished : Phase::Driving;
        problem_ = oneTouch_.problem();
        return;
    }
    if (!level_) level_ = GameObject::FindObjectOfType<GameControllerNEW>();
    GameControllerNEW* gc = level_.get();
    if (!gc) {
        phase_ = Phase::WaitingForLevel;
        return;
    }
    if (gc->levelFinished || gc->levelfailed) {
        phase_ = Phase::Finished;
        return;
    }
    using S = GameControllerNEW::GameState;
    // Comes before the state check below, so taps already begun go on whatever state the level is
    // in.
    if (SwitchToButtons(*gc)) return;
    if (dressing_.Step(gc)) {
        if (controls_.complete()) ReleaseAll();
        return;
    }
    if (gc->currentState != S::isWaitForStart && gc->currentState != S::isGamePlay) {
        if (controls_.complete()) ReleaseAll();
        return;
    }
    CarController* car = gc->vehicleController.get();
    if (!car || !car->isBuilt()) return;
    if (!controls_.complete() && !Attach()) return;
    if (plan_.empty()) {
        plan_ = PlanLevel(car->transform()->position(), car->transform()->forward());
        wheelBase_ = WheelBase(*car);
        traffic_.halfLength = wheelBase_ * 0.5f + 1.0f;
        dressing_.halfLength = traffic_.halfLength;
        segmentStart_ = Flat(car->transform()->position());
        target_ = 0;
        if (plan_.empty()) {
            problem_ = "the level has no parking spot";
            return;
        }
    }
    // The level's clock starts with the engine button, as for a player.
    if (gc->currentState == S::isWaitForStart || !car->engineRunning) {
        phase_ = Phase::StartingEngine;
        ReleaseAll();
        // Taps again if the engine is not running 1.5 s after the last tap, but leaves it alone
        // while it is starting.
        if (!car->engineStarting && Time::time - engineTapAt_ > 1.5f) {
            engineTapAt_ = Time::time;
            if (!Input::TapObject(kEngineButton)) problem_ = std::string("cannot tap ") + kEngineButton;
        }
        return;
    }
    if (CrashStep(*car)) return;
    switch (fifthWheel_.Step(*car)) {
        case AutopilotFifthWheel::Result::NotMine: break;
        case AutopilotFifthWheel::Result::Busy:
            ReleaseAll();
            phase_ = Phase::Driving;
            if (!fifthWheel_.problem().empty()) problem_ = fifthWheel_.problem();
            return;
        case AutopilotFifthWheel::Result::Parked:
            ReleaseAll();
            phase_ = Phase::Holding;
            return;
    }
    if (AutopilotTaxi::Held(*car)) {
        // Boarding, passengers getting out or the finish: off the pedals.
        ReleaseAll();
        return;
    }
    Drive(*car);
}

// Steers into an obstacle once the car has been driven for crashAt seconds; a negative crashAt
// turns this off. True means the step is used up. crashed_ ends it for good, after the crash or
// when there is nothing to hit.
bool Autopilot::CrashStep(CarController& car) {
    if (crashAt < 0.0f || crashed_) return false;
    // Counts just the steps that get this far, so waiting for the level or the engine does not use
    // up the time.
    drivenFor_ += Time::deltaTime;
    if (drivenFor_ < crashAt) return false;
    const Rigidbody* rb = car.rigid();
    const GameObject* panel = level_ ? level_->youCrashedPanel.get() : nullptr;
    if ((rb && rb->isKinematic) || (panel && panel->activeSelf())) {
        crashed_ = true;  // frozen by the crash: the rest is the player's choice
        ReleaseAll();
        return false;
    }
    // The nearest obstacle of the level.
    const Vector3 p = Flat(car.transform()->position());
    GameObject* obstacles = GameObject::Find("Obstacles");
    Transform* nearest = nullptr;
    float best = 0.0f;
    for (int i = 0; obstacles && i < obstacles->transform()->childCount(); ++i) {
        Transform* t = obstacles->transform()->GetChild(i);
        const float d = (Flat(t->position()) - p).magnitude();
        if (!nearest || d < best) nearest = t, best = d;
    }
    if (!nearest) {
        crashed_ = true;
        problem_ = "the level has no obstacles to crash into";
        return false;
    }
    const Vector3 f = FlatDirection(car.transform()->forward());
    const Vector3 r{f.z, 0.0f, -f.x};
    const Vector3 d = Flat(nearest->position()) - p;
    // Signed angle from the nose to the obstacle, positive to the right. With a steerAngle of 40,
    // an angle of 10 degrees gives half lock, and 20 or more gives full lock.
    const float alpha = std::atan2(Vector3::Dot(d, r), Vector3::Dot(d, f));
    // Straight at it, on full lock while it is off to the side.
    SteerWith(std::clamp(2.0f * alpha * Mathf::Rad2Deg / std::max(car.steerAngle, 1.0f), -1.0f, 1.0f), car);
    Hold(car.forwardSpeed() < cruiseSpeed, false, false);
    phase_ = Phase::Driving;
    return true;
}

void Autopilot::Drive(CarController& car) {
    const Vector3 p = Flat(car.transform()->position());
    const Vector3 f = FlatDirection(car.transform()->forward());
    const Vector3 r{f.z, 0.0f, -f.x};
    const float v = car.forwardSpeed();
    const Waypoint& w = plan_[target_];
    const bool last = target_ + 1 == plan_.size();

    Vector3 seg = w.position - segmentStart_;
    float segLen = seg.magnitude();
    // A leg of almost no length has no direction of its own, so the nose is used, or the tail when
    // reversing.
    const Vector3 u = segLen > 1e-3f ? seg / segLen : FlatDirection(w.reverse ? -f : f);
    segLen = std::max(segLen, 1e-3f);
    // Measured along the leg, so a car off to the side still passes waypoints. remaining turns
    // negative once the point is overshot.
    const float along = Vector3::Dot(p - segmentStart_, u);
    const float remaining = segLen - along;

    // Passing points are given up 1.5 m early. The next leg starts at the waypoint, not at the
    // car, which keeps the path fixed. The recursion ends because target_ grows and the last point
    // is excluded.
    if (!w.stop && !last && remaining < 1.5f) {
        segmentStart_ = w.position;
        ++target_;
        return Drive(car);
    }

    // Distance still to go before the next standstill.
    float toStop = remaining;
    // With 4 m left to a passing point and then 9 m to a stop, toStop is 13, so braking can begin
    // before the corner. Without a stop ahead, the sum runs to the plan's end.
    if (!w.stop)
        for (size_t i = target_ + 1; i < plan_.size(); ++i) {
            toStop += (plan_[i].position - plan_[i - 1].position).magnitude();
            if (plan_[i].stop) break;
        }

    if (toStop < 0.12f) {
        // At the point: stand on the handbrake until the car is still.
        Hold(false, false, true);
        SteerWith(0.0f, car);
        if (std::fabs(v) < kStill) {
            stoppedFor_ += Time::deltaTime;
            // At the last point target_ stays, so later steps keep holding the car. Elsewhere more
            // than 0.3 s of standstill must pass before the next leg, which may go the other way.
            if (last) {
                phase_ = Phase::Holding;
            } else if (stoppedFor_ > 0.3f) {
                segmentStart_ = w.position;
                ++target_;
                stoppedFor_ = 0.0f;
            }
        }
        return;
    }
    stoppedFor_ = 0.0f;
    phase_ = Phase::Driving;

    // Pure pursuit of a point a little ahead on the path.
    const float look = std::clamp(2.0f + 0.6f * std::fabs(v), 2.0f, 5.0f);
    Vector3 aim;
    // The aim stays ahead even past a stop or the last point, so the car ends straight instead of
    // swinging at a point close by. Otherwise it bends round the corner: leg 10, along 8 and look
    // 3.8 put it 1.8 m into the next leg.
    if (along + look <= segLen || w.stop || last) {
        aim = segmentStart_ + u * (along + look);
    } else {
        const Vector3 next = plan_[target_ + 1].position - w.position;
        aim = w.position + FlatDirection(next) * (along + look - segLen);
    }
    const Vector3 d = aim - p;
    const float lx = Vector3::Dot(d, r), lz = Vector3::Dot(d, f);
    // In reverse the angle is measured from the tail, hence both signs turn.
    const float alpha = w.reverse ? std::atan2(-lx, -lz) : std::atan2(lx, lz);
    // Wheel angle for the circle through the aim: wheel base 2.5, alpha 30 degrees and look 5 give
    // atan(0.5), about 27 degrees, or 0.66 of a 40-degree lock.
    float delta = std::atan2(2.0f * wheelBase_ * std::sin(alpha), look);
    // A point behind on the right gives a negative alpha, yet needs right lock to swing the tail
    // there.
    if (w.reverse) delta = -delta;
    const float steer = std::clamp(delta * Mathf::Rad2Deg / std::max(car.steerAngle, 1.0f), -1.0f, 1.0f);
    SteerWith(steer, car);

    const float cruise = w.reverse ? std::min(cruiseSpeed, 3.0f) : cruiseSpeed;
    // The speed from which kDeceleration stops the car 0.15 m short: 6.15 m to go gives
    // sqrt(14.4), about 3.8 m/s.
    float wanted = std::min(cruise, std::sqrt(2.0f * kDeceleration * std::max(0.0f, toStop - 0.15f)));
    // The curve reaches 0 at 0.15 m, before the 0.12 m where the car counts as arrived, so it
    // creeps the rest. The traffic and dressing limits come after this, so they can still go below
    // 0.5.
    wanted = std::max(wanted, 0.5f);
    wanted = std::min(wanted, traffic_.SpeedLimit(p, w.reverse ? -f : f, cruise, toStop));
    wanted = std::min(wanted, dressing_.SpeedLimit(p, w.reverse ? -f : f, toStop));
    const float going = w.reverse ? -v : v;
    if (!w.reverse) ShiftForDirection(car, false);
    // Forwards the gas drives and the brake slows; backwards (automatic
    // reverse) the brake drives and the gas slows.
    const bool faster = going < wanted - 0.15f;
    // Between the two limits the car rolls: for wanted 3, gas below 2.85 and brake above 3.25. Up
    // to 0.3 it does not brake, as a brake held at a standstill could set off in automatic
    // reverse.
    const bool slower = going > wanted + 0.25f && going > 0.3f;
    // The pedals swap roles only when reversing and ShiftForDirection returns false; otherwise
    // they keep their usual meaning.
    if (w.reverse && !ShiftForDirection(car, true))
        Hold(slower, faster, false);
    else
        Hold(faster, slower, false);
}

}  // namespace carpark
