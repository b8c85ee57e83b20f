/*
 * Checks the texts and colours the HUD gauges show for a car's state. The first test writes speed,
 * engine and direction straight into a CarController and reads the labels, and a frame has to run
 * after each change before they are read. The second calls the gear text function directly,
 * without a scene.
 */
#include <string>

#include "LevelFixture.h"
#include "level/HudGauges.h"
#include "platform/vehiclekit/CarController.h"

using namespace platform;

namespace {

class HudGaugesTest : public LevelFixture {};

TEST_F(HudGaugesTest, ShowsTheCarsSpeedEngineAndGear) {
    Level l = MakeLevel(30);
    auto* car = GameObject::New("Car")->AddComponent<CarController>();
    l.gc->vehicleController = car;
    auto* hud = GameObject::New("Gauges")->AddComponent<HudGauges>();
    hud->gameController = l.gc;
    hud->speedLabel = Label(l.root, "Speed");
    hud->engineLabel = Label(l.root, "Engine");
    hud->gearLabel = Label(l.root, "Gear");
    Frames(1);
    car->engineRunning = false;
    Frames(1);
    EXPECT_EQ(hud->engineLabel->text, "ENGINE OFF");
    EXPECT_EQ(hud->engineLabel->color, hud->engineOffColor);

    car->engineRunning = true;
    car->speed = 41.6f;
    car->direction = -1;
    Frames(1);
    // 41.6 must round to 42; cutting off the fraction would give 41.
    EXPECT_EQ(hud->speedLabel->text, "42 km/h");
    EXPECT_EQ(hud->engineLabel->text, "ENGINE ON");
    EXPECT_EQ(hud->engineLabel->color, hud->engineOnColor);
    EXPECT_EQ(hud->gearLabel->text, "GEAR R");
}

TEST_F(HudGaugesTest, GearTextByGearbox) {
    struct Case {
        const char* label;
        bool automatic;
        int direction;
        bool neutral;
        const char* shown;
    };
    // An automatic going forward shows D whatever its label, and a manual shows the label. Reverse
    // and neutral both win over the label.
    const Case cases[] = {{"1", true, 1, false, "GEAR D"}, {"3", false, 1, false, "GEAR 3"},
                          {"1", true, -1, false, "GEAR R"}, {"2", false, 1, true, "GEAR N"}};
    for (const Case& c : cases)
        EXPECT_EQ(HudGauges::GearText(c.label, c.automatic, c.direction, c.neutral), c.shown) << c.shown;
}

}  // namespace
