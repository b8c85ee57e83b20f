/*
 * Entry by a collider tagged "Player" raises the controller's camera, if set, and schedules its
 * LevelCleared by name; other colliders change nothing.
 */
#include "level/LevelClearCollider.h"

#include "platform/core/Reflection.h"

void LevelClearCollider::OnTriggerEnter(platform::Collider* other) {
    GameControllerNEW* gc = _gameManager.get();
    if (!gc || !other || !other->CompareTag("Player")) return;
    if (gc->virtualCamera) gc->virtualCamera->Priority = 20;
    gc->Invoke("LevelCleared", 1.5f);
}

void LevelClearCollider::Reflect(platform::ComponentBuilder<LevelClearCollider>& r) { r.FIELD(_gameManager); }
