// The autopilot's plan for the taxi runs and the races, read from the level
// as a player reads the map: a taxi run is the pick-up point, then each
// stop in turn (each one a standstill); a race is its checkpoints in number
// order, then the finish line. While the level holds the car (boarding at
// the pick-up, passengers getting out, the finish) the autopilot keeps off
// the pedals.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {
class CarController;
}

namespace carpark {

struct AutopilotStop {
    platform::Vector3 position;
    // The car comes to a standstill here.
    bool stop = false;
};

class AutopilotTaxi {
public:
    // The stops of the level's taxi run or race (empty when it has neither).
    static std::vector<AutopilotStop> Plan();
    // True while the level holds the car still.
    static bool Held(const platform::CarController& car);
};

}  // namespace carpark
