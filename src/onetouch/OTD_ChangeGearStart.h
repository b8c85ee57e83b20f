// The gear preset of a one-touch level: a second after start the player
// vehicle shifts forward gears by itself and leaves drive or reverse to the
// player (its semi-automatic flag).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class OTD_ChangeGearStart : public platform::Behaviour {
public:
    CARPARK_REFLECT(OTD_ChangeGearStart);
    // Kept for the scene; the preset does not use it.
    platform::Ref<platform::GameObject> gearButton;

    void Start() override;
    void SemiAutomaticGear();
};
