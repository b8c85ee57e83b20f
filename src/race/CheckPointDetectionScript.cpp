/*
 * Turns a trigger contact into race progress: the tag filters the collider, RankingOf finds the
 * car's ranking component, and its checkpoint and distance are overwritten.
 */
#include "race/CheckPointDetectionScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Rigidbody.h"

CarRankingScript* CheckPointDetectionScript::RankingOf(platform::Collider* other) {
    if (!other) return nullptr;
    // The collider's own object takes precedence; the rigid body is asked only when that has no
    // ranking component.
    if (auto* own = other->GetComponent<CarRankingScript>()) return own;
    if (platform::Rigidbody* rb = other->attachedRigidbody()) return rb->GetComponent<CarRankingScript>();
    return nullptr;
}

void CheckPointDetectionScript::Awake() {
    if (!collider) collider = GetComponent<platform::Collider>();
}

void CheckPointDetectionScript::OnTriggerEnter(platform::Collider* other) {
    if (!other || !(other->CompareTag("Car") || other->CompareTag("Player"))) return;
    CarRankingScript* car = RankingOf(other);
    if (!car) return;
    carScript = car;
    car->startRace = true;
    car->lastCheckPoint = transform();
    // Assigned, not added: crossing checkpoint 3 sets 300000 and drops whatever had built up since
    // the previous one.
    car->distanceTravelled = static_cast<float>(checkPointNumber) * kCheckPointDistance;
    // Fired last, so listeners find carScript and the car's new progress already in place.
    onCrossed.Invoke();
}

void CheckPointDetectionScript::Reflect(platform::ComponentBuilder<CheckPointDetectionScript>& r) {
    r.FIELD(checkPointNumber);
    r.FIELD(carScript);
    r.FIELD(collider);
    r.FIELD(onCrossed);
}
