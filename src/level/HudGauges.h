// The HUD's read-outs of the player's car: its speed ("42 km/h"), whether
// the engine runs ("ENGINE ON" in green, "ENGINE OFF" in red) and the gear
// it is in ("GEAR D", "GEAR R", "GEAR 2" in manual, "GEAR N" while a shift
// is under way). The car is the level controller's; labels left unset stay
// as they are.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

class GameControllerNEW;

class HudGauges : public platform::Behaviour {
public:
    CARPARK_REFLECT(HudGauges);
    platform::Ref<GameControllerNEW> gameController;
    platform::Ref<platform::Text> speedLabel;
    platform::Ref<platform::Text> engineLabel;
    platform::Ref<platform::Text> gearLabel;
    platform::Color engineOnColor{0.10f, 0.55f, 0.20f, 1.0f};
    platform::Color engineOffColor{0.80f, 0.12f, 0.10f, 1.0f};

    void Update() override;

    // "GEAR D" and the like for a car's state: the label of the gearbox
    // when it shifts by itself, its gear when the player shifts.
    static std::string GearText(const std::string& gearLabel, bool automatic, int direction,
                                bool neutral);

private:
    int speedShown_ = 0;
    std::string speedText_;
};
