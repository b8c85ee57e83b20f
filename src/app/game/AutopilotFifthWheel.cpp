/*
 * Runs the fifth-wheel manoeuvre as a state machine that advances by at most one wait per frame.
 * Step moves from driving through waiting for the buttons, swinging and settling to raising the
 * wheel, and its result tells the caller whether to drive, keep off or treat the car as parked.
 * Hold and LetGo work one simulated finger, with held_ recording which button is down. The bay's
 * static `reached` flag can end the sequence at any stage but the swing.
 */
#include "app/game/AutopilotFifthWheel.h"

#include <cmath>

#include "level/FinalParking5thWheelLevels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/vehiclekit/CarController.h"
#include "vehicle/Activate5thWheelControls.h"
#include "vehicle/FifthWheel.h"

using namespace platform;

namespace carpark {
namespace {

// A finger of its own for the swing buttons.
constexpr int kSwingFinger = 8;
// How long the car may stand in line before the wheel is raised, s.
constexpr float kRaiseAfter = 2.5f;

// Degrees from the +z axis toward +x: 0 along z, 90 along x.
float Yaw(Vector3 forward) { return std::atan2(forward.x, forward.z) * Mathf::Rad2Deg; }

// Brings an angle into -180 up to but not including 180, so the swing takes the shorter way. Yaws
// of 170 and -170 differ by 340, which becomes -20. fmod keeps the sign of its input, hence the
// extra 360 for negative values.
float Wrap180(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    return (a < 0.0f ? a + 360.0f : a) - 180.0f;
}

std::string ButtonPath(const char* name) { return std::string(FifthWheel::kControlsPath) + "/" + name; }

}  // namespace

std::optional<AutopilotFifthWheel::Approach> AutopilotFifthWheel::FindApproach(float runIn) {
    auto* zone = GameObject::FindObjectOfType<Activate5thWheelControls>();
    if (!zone || !zone->_adjustedPosition) return std::nullopt;
    Transform* pose = zone->_adjustedPosition.get();
    Vector3 f = pose->forward();
    // Flattened before scaling, so a tilted pose still gives a level run of the full runIn length.
    f.y = 0.0f;
    f = f.normalized();
    const Vector3 to = pose->position();
    return Approach{to - f * runIn, to};
}

bool AutopilotFifthWheel::Attach(CarController& car) {
    // Set before the searches, so they run once even if they fail. Step then sees the empty
    // references and leaves the car to the normal driving. A level without the zone is no problem,
    // but a zone without a wheel is.
    attached_ = true;
    wheel_ = car.GetComponentInChildren<FifthWheel>(true);
    zone_ = GameObject::FindObjectOfType<Activate5thWheelControls>();
    spot_ = GameObject::FindObjectOfType<FinalParking5thWheelLevels>();
    if (zone_ && !wheel_) problem_ = "the car has no fifth wheel";
    return wheel_ && zone_ && spot_;
}

// Side 1 is the right button, 0 the left, and -1 in held_ means no finger is down. Changing sides
// lifts the finger first, while fingerAt_ still holds the old button's place. If the button is not
// found, held_ stays -1 and the next call tries again.
void AutopilotFifthWheel::Hold(int side) {
    if (held_ == side) return;
    LetGo();
    if (!RectTransformUtility::FindScreenCenter(ButtonPath(side == 1 ? "RightBtn" : "LeftBtn"), fingerAt_)) {
        problem_ = "cannot find the swing buttons";
        return;
    }
    Input::SimulateTouch(kSwingFinger, TouchPhase::Began, fingerAt_);
    held_ = side;
}

void AutopilotFifthWheel::LetGo() {
    if (held_ < 0) return;
    Input::SimulateTouch(kSwingFinger, TouchPhase::Ended, fingerAt_);
    held_ = -1;
}

AutopilotFifthWheel::Result AutopilotFifthWheel::Step(CarController& car) {
    if (!attached_ && !Attach(car)) return Result::NotMine;
    if (!wheel_ || !zone_ || !spot_) return Result::NotMine;
    // In the bay: the swing is finished all the same, into line.
    if (FinalParking5thWheelLevels::reached && stage_ != Stage::Swinging) {
        LetGo();
        stage_ = Stage::Done;
        return Result::Parked;
    }
    switch (stage_) {
        case Stage::Driving:
            // While isOnce is set the zone has not yet taken the car, and the ordinary driving
            // goes on.
            if (zone_->isOnce) return Result::NotMine;
            stage_ = Stage::WaitingForButtons;
            return Result::Busy;
        case Stage::WaitingForButtons:
            if (!wheel_->LeftBtn || !wheel_->RightBtn || !wheel_->RightBtn->activeInHierarchy()) return Result::Busy;
            stage_ = Stage::Swinging;
            [[fallthrough]];
        case Stage::Swinging: {
            // Off the bay's heading, degrees: the right button turns it down.
            const float off = Wrap180(Yaw(car.transform()->forward()) - Yaw(spot_->transform()->forward()));
            // Degrees turned in one frame: at 30 degrees a second and 0.02 s that is 0.6, the
            // tolerance for being in line.
            const float step = wheel_->rotationSpeed * Time::deltaTime;
            const int side = off > 0.0f ? 1 : 0;
            CarRaycaster* sensors = wheel_->_carRaycaster.get();
            // Only the sensor on the side being turned to matters; the other one does not stop
            // this swing.
            const bool blocked =
                sensors && (side == 1 ? sensors->StopRightControl : sensors->StopLeftControl);
            // The press and the release each land a frame later: let go a step early.
            if (std::fabs(off) <= step || blocked) {
                LetGo();
                // If the bay took the car during the swing, the next call returns Parked;
                // otherwise it gets time to do so before the wheel is raised.
                stage_ = FinalParking5thWheelLevels::reached ? Stage::Done : Stage::Settling;
                since_ = 0.0f;
                return Result::Busy;
            }
            Hold(side);
            return Result::Busy;
        }
        case Stage::Settling:
            since_ += Time::deltaTime;
            // Should the bay take the car during this wait, the check at the top of Step returns
            // Parked and the raise button is left alone.
            if (since_ < kRaiseAfter) return Result::Busy;
            if (!Input::TapObject(ButtonPath("DeactivateBtn"))) problem_ = "cannot tap the raise button";
            stage_ = Stage::Raising;
            return Result::Busy;
        case Stage::Raising:
            // Back on the normal controls once the wheel is up.
            if (!FinalParking5thWheelLevels::isCarPosRestored) return Result::Busy;
            stage_ = Stage::Done;
            return Result::NotMine;
        case Stage::Done:
            return Result::NotMine;
    }
    return Result::NotMine;
}

}  // namespace carpark
