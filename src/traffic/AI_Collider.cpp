/*
 * Starts a path car once: the trigger callback and direct calls share one flag, and whichever
 * comes first spends it.
 */
#include "traffic/AI_Collider.h"

#include "platform/core/Reflection.h"

using namespace platform;

void AI_Collider::StartAIVehicle() {
    if (!isOnce) return;
    isOnce = false;
    if (_vehicleAI) _vehicleAI->StartMove();
}

void AI_Collider::OnTriggerEnter(Collider* /*other*/) {
    StartAIVehicle();
}

void AI_Collider::Reflect(ComponentBuilder<AI_Collider>& r) {
    r.FIELD(_vehicleAI);
    r.FIELD(isOnce);
    r.METHOD(StartAIVehicle);
}
