/*
 * Deactivates its own object when a collider tagged "Player" enters the trigger, ignoring other
 * colliders.
 */
#include "dressing/Offthis.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

void Offthis::OnTriggerEnter(platform::Collider* other) {
    if (other && other->CompareTag("Player")) gameObject()->SetActive(false);
}

void Offthis::Reflect(platform::ComponentBuilder<Offthis>&) {}
