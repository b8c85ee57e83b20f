// The level's gear lever over the player's car: the shift buttons of the
// manual gear panel, the forward/reverse bar of the semi-automatic selector
// (0 drive, 1 reverse), and the car's gear shown on a label every frame (the
// gear display animates from that label).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

class GearLever : public platform::Behaviour {
public:
    CARPARK_REFLECT(GearLever);

    platform::Ref<platform::Text> gearLabel;

    void Update() override;

    void GearUp();
    void GearDown();
    void SelectDirection(float reverse);
};
