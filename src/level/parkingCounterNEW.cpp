/*
 * Turns entries and exits of Player-tagged colliders into steps of one on a static count; unlike
 * parkingCounter, an exit changes nothing on the parent spot.
 */
#include "level/parkingCounterNEW.h"

#include "platform/core/Reflection.h"

void parkingCounterNEW::OnTriggerEnter(platform::Collider* other) {
    if (other && other->CompareTag("Player")) FinalParking5thWheelLevels::colliderCount1 += 1;
}

void parkingCounterNEW::OnTriggerExit(platform::Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    int& count = FinalParking5thWheelLevels::colliderCount1;
    if (count < 0) count = 0;
    count -= 1;
}

void parkingCounterNEW::Reflect(platform::ComponentBuilder<parkingCounterNEW>& r) {
    r.FIELD(parentScript);
}
