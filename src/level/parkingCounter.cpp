/*
 * Turns trigger events of Player-tagged colliders into changes of one static count shared by all
 * sensors; an exit also updates the parent spot.
 */
#include "level/parkingCounter.h"

#include "platform/core/Reflection.h"

void parkingCounter::Start() {
    // A reference already assigned is kept; the parent search only fills a gap.
    if (!parentScript) parentScript = GetComponentInParent<FinalParking>();
}

void parkingCounter::OnTriggerEnter(platform::Collider* other) {
    if (other && other->CompareTag("Player")) FinalParking::colliderCount += 1;
}

void parkingCounter::OnTriggerExit(platform::Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    if (FinalParking::colliderCount < 0) FinalParking::colliderCount = 0;
    FinalParking::colliderCount -= 1;
    if (parentScript) {
        parentScript->t -= 0.2f;
        parentScript->parkingBarFill();
    }
}

void parkingCounter::Reflect(platform::ComponentBuilder<parkingCounter>& r) {
    r.FIELD(parentScript);
}
