/*
 * Each frame takes the car from the level controller and turns its speed, engine and gear states
 * into label text. A label's text is assigned only when it differs, so a car in a steady state
 * causes no text changes. GearText picks the gear wording purely from the values Update passes in.
 */
#include "level/HudGauges.h"

#include <cmath>

#include "level/GameControllerNEW.h"
#include "platform/core/Reflection.h"
#include "platform/vehiclekit/CarController.h"

// Neutral wins over reverse, and reverse over automatic: a car with direction -1 that is in the
// middle of a shift reads "GEAR N".
std::string HudGauges::GearText(const std::string& gearLabel, bool automatic, int direction,
                                bool neutral) {
    if (neutral) return "GEAR N";
    if (direction < 0) return "GEAR R";
    return automatic ? "GEAR D" : "GEAR " + gearLabel;
}

void HudGauges::Update() {
    GameControllerNEW* gc = gameController.get();
    platform::CarController* car = gc ? gc->vehicleController.get() : nullptr;
    if (!car) return;
    auto write = [](platform::Text* label, const std::string& text) {
        if (label && label->text != text) label->text = text;
    };
    // The speed's text is built again only when the whole km/h change.
    const int kmh = static_cast<int>(std::lround(car->speed));
    // speedShown_ starts at 0, which is also a standing car's speed, so the empty test is what
    // gets "0 km/h" built the first time.
    if (kmh != speedShown_ || speedText_.empty()) {
        speedShown_ = kmh;
        speedText_ = std::to_string(kmh) + " km/h";
    }
    write(speedLabel.get(), speedText_);
    if (platform::Text* e = engineLabel.get()) {
        write(e, car->engineRunning ? "ENGINE ON" : "ENGINE OFF");
        e->color = car->engineRunning ? engineOnColor : engineOffColor;
    }
    // The gearbox's own label is read only for a manual forward gear.
    const bool automatic = car->automaticGear();
    const bool neutral = car->changingGear || car->neutralGear;
    const bool numbered = !neutral && car->direction >= 0 && !automatic;
    write(gearLabel.get(),
          GearText(numbered ? car->GearLabel() : std::string(), automatic, car->direction, neutral));
}

void HudGauges::Reflect(platform::ComponentBuilder<HudGauges>& r) {
    r.FIELD(gameController);
    r.FIELD(speedLabel);
    r.FIELD(engineLabel);
    r.FIELD(gearLabel);
    r.FIELD(engineOnColor);
    r.FIELD(engineOffColor);
}
