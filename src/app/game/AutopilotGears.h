// The autopilot's gear lever for gearboxes without automatic reverse (the
// manual and semi-automatic choices): the car is put in reverse or drive
// for the way it is to go, at a standstill, so that the gas drives it either
// way. With automatic reverse the pedals choose the direction instead.
#pragma once

namespace platform {
class CarController;
}

namespace carpark {

// True when the gas drives the car along `reverse` (after shifting if need
// be); false when the car reverses by its pedals (the brake drives backwards).
bool ShiftForDirection(platform::CarController& car, bool reverse);

}  // namespace carpark
