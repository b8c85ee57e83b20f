#include "level/ParkingGate.h"

#include "platform/core/Reflection.h"
#include "platform/tween/TweenShortcuts.h"

void ParkingGate::OnTriggerEnter(platform::Collider*) { Swing(open); }

void ParkingGate::OnTriggerExit(platform::Collider*) { Swing(close); }

void ParkingGate::Swing(platform::Vector3 to) {
    if (!DandatoOpen) return;
    // A car backing out while the arm still rises turns it back from where it is.
    swing_.Kill();
    swing_ = platform::DOLocalRotate(DandatoOpen->transform(), to, kSwingTime);
}

void ParkingGate::OnDestroy() { swing_.Kill(); }

void ParkingGate::Reflect(platform::ComponentBuilder<ParkingGate>& r) {
    r.FIELD(DandatoOpen);
    r.FIELD(open);
    r.FIELD(close);
}
