#include "app/game/AutopilotGears.h"

#include <cmath>

#include "platform/vehiclekit/CarController.h"

namespace carpark {

namespace {

// Slow enough for the gearbox to take reverse (or drive) at once.
constexpr float kShiftSpeed = 1.0f;

}  // namespace

bool ShiftForDirection(platform::CarController& car, bool reverse) {
    if (car.autoReverse()) return false;
    const bool wrongWay = reverse ? car.direction > 0 : car.direction < 0;
    if (wrongWay && !car.changingGear && std::fabs(car.forwardSpeed()) < kShiftSpeed) reverse ? car.ShiftToReverse() : car.ShiftToDrive();
    return true;
}

}  // namespace carpark
