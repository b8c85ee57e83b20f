// What a careful driver does about traffic: the autopilot asks, before
// every stretch, whether to wait. It waits while a traffic car (a body
// tagged "Car", "Traffic" or "AIVehicle") stands in the lane just ahead, or
// while a moving one would come near the car's own way over the next few
// seconds. A halted car beside the way is passed: it is waiting for us.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/core/Math.h"

namespace carpark {

class AutopilotTraffic {
public:
    // Lane ahead kept clear: half its width and its length, m.
    float laneHalfWidth = 3.6f;
    float laneAhead = 9.0f;
    // A moving car nearer than this to where our nose, middle or tail will
    // be is a conflict, m; and how far ahead in time we look, s.
    float clearance = 4.5f;
    float horizon = 5.0f;
    // Half the length of our own car, m (a long one clears a lane later).
    float halfLength = 2.2f;

    // `position` and `heading` (flat, unit, the way the car travels) now;
    // `speed` the speed it would drive at; `ahead` how far it still drives.
    bool MustWait(platform::Vector3 position, platform::Vector3 heading, float speed, float ahead);
    // Cars seen so far (tests).
    size_t watched() const { return seen_.size(); }

private:
    struct Seen {
        platform::Vector3 position;
        platform::Vector3 velocity;
        float at = -1.0f;
    };
    std::unordered_map<uint64_t, Seen> seen_;
};

}  // namespace carpark
