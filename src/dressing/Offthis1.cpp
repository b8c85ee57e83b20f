/*
 * Shows a message object and schedules its hiding; without a message object both steps change
 * nothing.
 */
#include "dressing/Offthis1.h"

#include "platform/core/Reflection.h"

void Offthis1::LockedMessage() {
    if (LockedMessege) LockedMessege->SetActive(true);
    // With OffAfter at 3, presses at 0 s and 2 s schedule hides at 3 s and 5 s.
    Invoke(&Offthis1::HideMessage, static_cast<float>(OffAfter));
}

void Offthis1::HideMessage() {
    if (LockedMessege) LockedMessege->SetActive(false);
}

void Offthis1::Reflect(platform::ComponentBuilder<Offthis1>& r) {
    r.FIELD(OffAfter);
    r.FIELD(LockedMessege);
    r.METHOD(LockedMessage);
    r.METHOD(HideMessage);
}
