// The "locked" message of a locked item's button: shown on the press, hidden
// `OffAfter` seconds later (each press schedules its own hide).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class Offthis1 : public platform::Behaviour {
public:
    CARPARK_REFLECT(Offthis1);
    int OffAfter = 0;
    platform::Ref<platform::GameObject> LockedMessege;

    void LockedMessage();
    void HideMessage();
};
