// What a careful driver does about traffic: before every stretch the
// autopilot asks how fast it may go. A traffic car (a body tagged "Car",
// "Traffic" or "AIVehicle") standing or driving in the lane ahead, or one
// that will cross the way ahead before this car is through, sets a stop
// line short of where it is or crosses; the car slows to stand there. Once
// its nose is past a stop line it drives on rather than halt in the other
// car's lane (traffic halts for the player). A car halted beside the way is
// passed: it is waiting for us.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/core/Math.h"

namespace carpark {

class AutopilotTraffic {
public:
    // Our lane: half its width, m.
    float laneHalfWidth = 3.6f;
    // Room kept between our nose and another car's side or tail, m.
    float margin = 2.0f;
    // How far ahead in time a crossing counts, s, and the time kept between
    // our tail leaving a crossing and the other car reaching it.
    float horizon = 5.0f;
    float gap = 1.5f;
    // Half the length of our own car, m (a long one clears a lane later).
    float halfLength = 2.2f;
    // The braking the stop is planned with, m/s².
    float deceleration = 1.5f;

    // The highest speed at which the car can still stop in time (infinity
    // when nothing is in the way). `position` and `heading` (flat, unit, the
    // way the car travels) now; `speed` the speed it would drive at;
    // `ahead` how far it still drives.
    float SpeedLimit(platform::Vector3 position, platform::Vector3 heading, float speed,
                     float ahead);
    bool MustWait(platform::Vector3 position, platform::Vector3 heading, float speed, float ahead) {
        return SpeedLimit(position, heading, speed, ahead) < speed;
    }

private:
    struct Seen {
        platform::Vector3 position;
        platform::Vector3 velocity;
        float at = -1.0f;
    };
    std::unordered_map<uint64_t, Seen> seen_;
};

}  // namespace carpark
