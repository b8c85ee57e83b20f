/*
 * Ties a warning panel to the entry and exit of colliders tagged "Player"; other colliders and a
 * missing panel are ignored.
 */
#include "level/CannotParkHere.h"

#include "platform/core/Reflection.h"

void CannotParkHere::OnTriggerEnter(platform::Collider* other) {
    if (other && other->CompareTag("Player") && CannotPark) CannotPark->SetActive(true);
}

void CannotParkHere::OnTriggerExit(platform::Collider* other) {
    if (other && other->CompareTag("Player") && CannotPark) CannotPark->SetActive(false);
}

void CannotParkHere::Reflect(platform::ComponentBuilder<CannotParkHere>& r) { r.FIELD(CannotPark); }
