/*
 * Stateless helpers for the end of a level. PlayerVehicle turns a trigger hit into a vehicle,
 * HoldAt takes that vehicle from physics and tweens it to a mark, and Release gives it back.
 * Celebrate is a coroutine that spreads effect, sound and clear over time.
 */
#include "level/ClearSequence.h"

#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenShortcuts.h"

namespace clear_sequence {

platform::CarController* PlayerVehicle(platform::Collider* other) {
    if (!other || !other->CompareTag("Player")) return nullptr;
    return other->GetComponentInParent<platform::CarController>();
}

void HoldAt(platform::CarController* vehicle, const platform::Transform* mark, float seconds) {
    if (!vehicle) return;
    if (platform::Rigidbody* rb = vehicle->rigid()) {
        rb->isKinematic = true;
        rb->SetVelocity(platform::Vector3::zero());
        rb->SetAngularVelocity(platform::Vector3::zero());
    }
    // Without a mark the vehicle is still held, just where it stands.
    if (!mark) return;
    platform::DOMove(vehicle->transform(), mark->position(), seconds);
    platform::DORotate(vehicle->transform(), mark->eulerAngles(), seconds);
}

void Release(platform::CarController* vehicle) {
    if (!vehicle) return;
    if (platform::Rigidbody* rb = vehicle->rigid()) rb->isKinematic = false;
}

platform::Routine Celebrate(platform::Ref<GameControllerNEW> level, platform::Ref<platform::GameObject> effect,
                            platform::Ref<platform::AudioSource> sound) {
    if (effect) effect->SetActive(true);
    // Real-time waits keep running even at a time scale of 0.
    co_await platform::WaitForSecondsRealtime(1.0f);
    if (sound) sound->Play();
    co_await platform::WaitForSecondsRealtime(3.0f);
    // Tested only after the waits, so a missing level still gets effect and sound but no clear.
    if (!level) co_return;
    if (level->virtualCamera) level->virtualCamera->Priority = 20;
    // Adds 1.5 s to the 4 s already waited.
    level->Invoke("LevelCleared", 1.5f);
}

}  // namespace clear_sequence
