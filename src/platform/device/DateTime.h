// The device's wall clock as local date and time, for what the game dates
// (an ad that goes stale after some hours). It runs DeviceProfile::clockAhead
// in front of the real clock, so that tests and runs can move the device into
// the future instead of waiting for it.
#pragma once

#include <chrono>

namespace platform {

class DateTime {
public:
    DateTime() = delete;

    using Duration = std::chrono::system_clock::duration;
    using LocalTime = std::chrono::local_time<Duration>;

    // Now, in the device's time zone.
    static LocalTime Now();
};

}  // namespace platform
