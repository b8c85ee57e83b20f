/*
 * Contacts in the trigger volume pause the follower, and an exit schedules its restart. Cars read
 * each other's collisionDetected, which is cleared for the player and not for a queue, so a car
 * halted by another one keeps its own flag true.
 */
#include "traffic/trafficStopper.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

using namespace platform;

void trafficStopper::Start() {
    if (!follower) follower = GetComponentInParent<PathFollower>();
}

void trafficStopper::Halt() {
    // A drive-on still pending from an earlier exit would run into what
    // stands there now.
    CancelInvoke(&trafficStopper::ResumeVehicle);
    if (follower) follower->Pause();
}

void trafficStopper::OnTriggerStay(Collider* other) {
    if (!other) return;
    if (other->CompareTag("Player")) {
        collisionDetected = false;
        Halt();
    } else if (other->CompareTag("Car")) {
        trafficStopper* ahead = other->GetComponentInParent<trafficStopper>();
        // The car's own colliders can resolve to this same component, which must not count as the
        // car ahead.
        if (ahead && ahead != this && !ahead->collisionDetected) Halt();
    }
}

void trafficStopper::OnTriggerExit(Collider* other) {
    if (!other || !(other->CompareTag("Player") || other->CompareTag("Car"))) return;
    // If the player is still inside when a car leaves, the next stay call clears the flag and
    // cancels this timer.
    collisionDetected = true;
    Invoke(&trafficStopper::ResumeVehicle, kResumeDelay);
}

void trafficStopper::ResumeVehicle() {
    if (follower) follower->Resume();
}

void trafficStopper::Reflect(ComponentBuilder<trafficStopper>& r) {
    r.FIELD(follower);
    r.FIELD(collisionDetected);
    r.METHOD(ResumeVehicle);
}
