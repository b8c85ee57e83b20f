// Plays a one-touch level as a player would: one finger holds the touch area
// to drive and lets go to slow down, another turns the on-screen wheel. The
// way is planned from the level itself: a grid over the open level's
// obstacles, searched for the cheapest way from the car to the destination
// marker that keeps clear of them, then followed by pure pursuit at a speed
// that drops before bends. It never writes into the car.
#pragma once

#include <string>
#include <vector>

#include "app/game/WheelFinger.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class OTD_GameController;
class OTD_SteeringWheel;

namespace platform {
class CarController;
class SteeringWheel;
}  // namespace platform

namespace carpark {

class AutopilotOneTouch {
public:
    // Cruising speed on straight stretches and the least speed in bends, m/s.
    float cruiseSpeed = 7.0f;
    float bendSpeed = 4.0f;

    // One step before an engine frame; false when no one-touch level runs.
    bool Step();
    // The level has ended (cleared or failed).
    bool finished() const { return finished_; }
    const std::string& problem() const { return problem_; }
    // The planned way, ground points from the car to the destination.
    const std::vector<platform::Vector3>& path() const { return path_; }

    // The way from `from` to `to` round the boxes (ground footprints),
    // keeping `halfWidth` plus a margin clear of them; empty when there is none.
    static std::vector<platform::Vector3> Plan(platform::Vector3 from, platform::Vector3 to,
                                               const std::vector<platform::Bounds>& obstacles, float halfWidth);

private:
    bool Attach();
    void Drive(platform::CarController& car);
    void SetHold(bool down);
    void ReleaseAll();

    platform::Ref<OTD_GameController> level_;
    platform::Ref<OTD_SteeringWheel> touch_;
    platform::Ref<platform::SteeringWheel> wheel_;
    std::vector<platform::Vector3> path_;
    size_t nearest_ = 0;
    bool holding_ = false;
    WheelFinger wheelFinger_{9};
    bool finished_ = false;
    std::string problem_;
};

}  // namespace carpark
