/*
 * Destroys its own object when an "AIVehicle" or "Player" collider enters, bringing up the failure
 * panel only for the former. Colliders with other tags leave the trigger in place.
 */
#include "level/AICarParked.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

void AICarParked::OnTriggerEnter(platform::Collider* other) {
    if (!other) return;
    if (other->CompareTag("AIVehicle")) {
        if (CustomLevelFailedPanel) CustomLevelFailedPanel->SetActive(true);
        platform::Engine::Destroy(gameObject());
    } else if (other->CompareTag("Player")) {
        platform::Engine::Destroy(gameObject());
    }
}

void AICarParked::Reflect(platform::ComponentBuilder<AICarParked>& r) { r.FIELD(CustomLevelFailedPanel); }
