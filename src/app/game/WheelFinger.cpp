#include "app/game/WheelFinger.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Input.h"
#include "platform/vehiclekit/SteeringWheel.h"

using namespace platform;

namespace carpark {
namespace {

// How far from the centre the finger holds the wheel (pixels; inside the
// wheel, outside its dead zone), and the most it turns it in a frame, degrees.
constexpr float kGrip = 40.0f;
constexpr float kStep = 25.0f;

}  // namespace

Vector2 WheelFinger::At(const SteeringWheel& wheel) const {
    const float a = angle_ * Mathf::Deg2Rad;
    return wheel.ScreenCenter() + Vector2(std::cos(a), std::sin(a)) * kGrip;
}

void WheelFinger::LetGo(SteeringWheel* wheel) {
    if (!held_) return;
    held_ = false;
    if (wheel) Input::SimulateTouch(finger_, TouchPhase::Ended, At(*wheel));
}

void WheelFinger::Turn(SteeringWheel* wheel, float wanted) {
    if (!wheel || !wheel->isActiveAndEnabled()) return;
    if (!held_) {
        angle_ = 90.0f;
        Input::SimulateTouch(finger_, TouchPhase::Began, At(*wheel));
        held_ = true;
        return;
    }
    // The wheel follows the finger round its centre; turning the finger
    // clockwise (a falling angle) steers right.
    const float step = std::clamp(wanted * wheel->maximumSteeringAngle - wheel->angle(), -kStep, kStep);
    if (std::fabs(step) < 0.5f) return;
    angle_ -= step;
    Input::SimulateTouch(finger_, TouchPhase::Moved, At(*wheel));
}

}  // namespace carpark
