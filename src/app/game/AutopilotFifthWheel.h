// The autopilot's part in a fifth-wheel level: the way in to the activation
// zone (the adjusted pose, approached along its heading), and the manoeuvre
// once the zone has taken the car: wait for the swing buttons, hold the one
// that turns the car toward the bay's heading with a finger until the car
// is in line (or its side sensor holds it back), and raise the wheel when
// the bay has not taken the car a while later.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

class FifthWheel;
class Activate5thWheelControls;
class FinalParking5thWheelLevels;

namespace platform {
class CarController;
}

namespace carpark {

class AutopilotFifthWheel {
public:
    enum class Result { NotMine, Busy, Parked };
    struct Approach {
        platform::Vector3 from, to;
    };

    // The way in of the level's fifth-wheel bay, starting `runIn` metres
    // before the adjusted pose; none in a level without one.
    static std::optional<Approach> FindApproach(float runIn);

    // Once per frame before the driving: whether the manoeuvre has the car.
    Result Step(platform::CarController& car);
    const std::string& problem() const { return problem_; }

private:
    enum class Stage { Driving, WaitingForButtons, Swinging, Settling, Raising, Done };
    bool Attach(platform::CarController& car);
    void Hold(int side);
    void LetGo();

    platform::Ref<FifthWheel> wheel_;
    platform::Ref<Activate5thWheelControls> zone_;
    platform::Ref<FinalParking5thWheelLevels> spot_;
    Stage stage_ = Stage::Driving;
    bool attached_ = false;
    int held_ = -1;
    platform::Vector2 fingerAt_;
    float since_ = 0.0f;
    std::string problem_;
};

}  // namespace carpark
