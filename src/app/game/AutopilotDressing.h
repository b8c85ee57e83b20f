// The autopilot's part in a dressed level, as a player plays it: it reads a
// tutorial prompt for a moment and taps its OK (or the brake prompt's
// resume button), opens the car transporter's ramp before driving up it,
// and stops short of a gate arm or a row of bollards until they are out of
// the way. A level with the transporter and no bay is driven onto the deck,
// straight along it into the slot.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "app/game/AutopilotFifthWheel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class BarrierCollider;
class CarTransporterController;
class CarTransporterPickup;
class ParkingGate;

namespace carpark {

class AutopilotDressing {
public:
    // How long a prompt is read before it is answered, s of real time.
    float readFor = 0.8f;
    // Room kept between our nose and a closed gate or barrier, m.
    float margin = 2.5f;
    // Half the length of our own car, m.
    float halfLength = 2.2f;

    // Once per frame before anything else (`level` is the level's controller): true while it is answering a
    // prompt or waiting for the transporter's ramp (the car stands meanwhile).
    bool Step(const platform::Object* level);

    // The highest speed at which the car still stops before a closed gate or
    // barrier ahead (infinity when none is in the way).
    float SpeedLimit(platform::Vector3 position, platform::Vector3 heading, float ahead) const;

    // The way onto the transporter's deck: from `runIn` metres behind its
    // ramp to the slot; none in a level without one.
    static std::optional<AutopilotFifthWheel::Approach> FindDeck(float runIn);

private:
    // The level's gates, barriers and transporters, looked up once per level
    // (`level` is its controller) instead of by a search of every scene each frame.
    void Scan(const platform::Object* level);
    bool Shown(size_t prompt) const;

    static constexpr size_t kPromptCount = 4;
    // The prompts' panels, found at the scan (hidden ones too).
    platform::Ref<platform::GameObject> panels_[kPromptCount];

    int scannedFor_ = 0;  // the instance id of the level scanned
    std::vector<platform::Ref<CarTransporterPickup>> slots_;
    std::vector<platform::Ref<CarTransporterController>> trucks_;
    std::vector<platform::Ref<ParkingGate>> gates_;
    std::vector<platform::Ref<BarrierCollider>> barriers_;
    float promptSeenAt_ = -1.0f;
    float tappedAt_ = -10.0f;
};

}  // namespace carpark
