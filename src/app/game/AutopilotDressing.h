// The autopilot's part in a dressed level, as a player plays it: it reads a
// tutorial prompt for a moment and taps its OK (or the brake prompt's
// resume button), opens the car transporter's ramp before driving up it,
// and stops short of a gate arm or a row of bollards until they are out of
// the way. A level with the transporter and no bay is driven onto the deck,
// straight along it into the slot.
#pragma once

#include <optional>

#include "app/game/AutopilotFifthWheel.h"
#include "platform/core/Math.h"

namespace carpark {

class AutopilotDressing {
public:
    // How long a prompt is read before it is answered, s of real time.
    float readFor = 0.8f;
    // Room kept between our nose and a closed gate or barrier, m.
    float margin = 2.5f;
    // Half the length of our own car, m.
    float halfLength = 2.2f;

    // Once per frame before anything else: true while it is answering a
    // prompt or waiting for the transporter's ramp (the car stands meanwhile).
    bool Step();

    // The highest speed at which the car still stops before a closed gate or
    // barrier ahead (infinity when none is in the way).
    float SpeedLimit(platform::Vector3 position, platform::Vector3 heading, float ahead) const;

    // The way onto the transporter's deck: from `runIn` metres behind its
    // ramp to the slot; none in a level without one.
    static std::optional<AutopilotFifthWheel::Approach> FindDeck(float runIn);

private:
    float promptSeenAt_ = -1.0f;
    float tappedAt_ = -10.0f;
};

}  // namespace carpark
