/*
 * Passes a tagged collider's crossing on to the shared route, provided this object is the
 * checkpoint the route is waiting for. The route then advances and plays its sound.
 */
#include "level/CheckpointObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

void CheckpointObject::Start() {
    // The search only fills an empty reference; a route assigned in the scene is kept.
    if (!_Checkpoint) _Checkpoint = platform::GameObject::FindObjectOfType<Checkpoints>();
}

void CheckpointObject::OnTriggerEnter(platform::Collider* other) {
    if (!other || !_Checkpoint) return;
    if (!other->CompareTag("Player") && !other->CompareTag("Trailer")) return;
    // A vehicle is several bodies; only the first one to cross counts.
    if (!_Checkpoint->IsCurrent(gameObject())) return;
    _Checkpoint->Triggered();
    _Checkpoint->PlayCheckpointSound();
}

void CheckpointObject::Reflect(platform::ComponentBuilder<CheckpointObject>& r) {
    r.FIELD(_Checkpoint);
}
