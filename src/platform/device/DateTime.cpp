#include "platform/device/DateTime.h"

#include <ctime>

#include "platform/device/DeviceProfile.h"

namespace platform {

DateTime::LocalTime DateTime::Now() {
    const auto utc = std::chrono::system_clock::now() + DeviceProfile::clockAhead;
    // The zone's offset at that moment, so that a clock change (summer time)
    // shows in local time as it does on the phone.
    const std::time_t t = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    localtime_r(&t, &local);
    return LocalTime{utc.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff)};
}

}  // namespace platform
