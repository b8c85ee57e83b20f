// What the taxi destinations and the race finish share at the end of a
// level: the vehicle held still and eased onto a mark, and the celebration
// (effect, 1 s, sound, 3 s, both in real time) before the usual clear:
// the clear camera at priority 20 and LevelCleared 1.5 s later.
#pragma once

#include "level/GameControllerNEW.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/vehiclekit/CarController.h"

namespace clear_sequence {

// The vehicle a collider belongs to when its object is tagged "Player".
platform::CarController* PlayerVehicle(platform::Collider* other);

// Makes the vehicle's body kinematic and tweens the vehicle to `mark`'s
// position and rotation, each over `seconds`.
void HoldAt(platform::CarController* vehicle, const platform::Transform* mark, float seconds);

// Makes the vehicle's body dynamic again.
void Release(platform::CarController* vehicle);

// The celebration and the clear, run as a routine of the caller.
platform::Routine Celebrate(platform::Ref<GameControllerNEW> level, platform::Ref<platform::GameObject> effect,
                            platform::Ref<platform::AudioSource> sound);

}  // namespace clear_sequence
