#include "level/HudGauges.h"

#include <cmath>

#include "level/GameControllerNEW.h"
#include "platform/core/Reflection.h"
#include "platform/vehiclekit/CarController.h"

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
    write(speedLabel.get(), std::to_string(static_cast<int>(std::lround(car->speed))) + " km/h");
    if (platform::Text* e = engineLabel.get()) {
        write(e, car->engineRunning ? "ENGINE ON" : "ENGINE OFF");
        e->color = car->engineRunning ? engineOnColor : engineOffColor;
    }
    write(gearLabel.get(), GearText(car->GearLabel(), car->automaticGear(), car->direction,
                                    car->changingGear || car->neutralGear));
}

void HudGauges::Reflect(platform::ComponentBuilder<HudGauges>& r) {
    r.FIELD(gameController);
    r.FIELD(speedLabel);
    r.FIELD(engineLabel);
    r.FIELD(gearLabel);
    r.FIELD(engineOnColor);
    r.FIELD(engineOffColor);
}
