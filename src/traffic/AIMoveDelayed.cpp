/*
 * Defers the start of a referenced path car through a timed invoke; with no car assigned, the
 * delayed call does nothing.
 */
#include "traffic/AIMoveDelayed.h"

#include "platform/core/Reflection.h"

using namespace platform;

void AIMoveDelayed::StartVehicleDelayed() {
    Invoke(&AIMoveDelayed::StartVehicle, kDelay);
}

void AIMoveDelayed::StartVehicle() {
    if (_AIVehicle) _AIVehicle->StartMove();
}

void AIMoveDelayed::Reflect(ComponentBuilder<AIMoveDelayed>& r) {
    r.FIELD(_AIVehicle);
    r.METHOD(StartVehicleDelayed);
    r.METHOD(StartVehicle);
}
