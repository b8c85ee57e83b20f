/*
 * Turns the first touch of the player's car into a level clear, by way of a delayed call to the
 * game controller.
 */
#include "onetouch/OTD_ParkingFinalDestination.h"

#include "platform/core/Reflection.h"
#include "platform/physics/Rigidbody.h"

void OTD_ParkingFinalDestination::OnTriggerEnter(platform::Collider* other) {
    if (!other || reached || !other->gameObject()->CompareTag("Player")) return;
    // The touching collider may sit on a part of the car, so the body is looked up through its
    // parents.
    if (auto* rb = other->gameObject()->GetComponentInParent<platform::Rigidbody>()) rb->isKinematic = true;
    // Keeps later touches from scheduling a second clear.
    reached = true;
    if (completeEffect) completeEffect->SetActive(true);
    Invoke(&OTD_ParkingFinalDestination::Arrived, 2.0f);
}

void OTD_ParkingFinalDestination::Arrived() {
    if (OTD_GameController* gc = gameController.get()) gc->LevelClear();
}

void OTD_ParkingFinalDestination::Reflect(platform::ComponentBuilder<OTD_ParkingFinalDestination>& r) {
    r.FIELD(reached);
    r.FIELD(gameController);
    r.FIELD(completeEffect);
    r.METHOD(Arrived);
}
