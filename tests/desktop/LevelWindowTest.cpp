// Career mission 1 in the window, played as a player would: the bay marking
// and the car where the camera shows them, taps on the HUD's buttons at the
// screen points of their rects, driving with the keyboard, the brake lights
// glowing, and the pause panel over the whole screen.
#include <algorithm>
#include <vector>

#include "DesktopFixture.h"
#include "level/GameControllerNEW.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Slider.h"
#include "platform/vehiclekit/MobileInput.h"
#include "platform/vehiclekit/VehicleCamera.h"

using namespace platform;
using State = GameControllerNEW::GameState;

namespace {

bool Yellow(DesktopFixture::Pixel p) {
    return p.r > 150 && p.g > 110 && p.b < 90;
}
bool Red(DesktopFixture::Pixel p) {
    return p.r > 110 && p.r > 2 * p.g && p.r > 2 * p.b;
}
float Brightness(DesktopFixture::Pixel p) {
    return (p.r + p.g + p.b) / 3.0f;
}

MobileInput* Control(MobileButtonType type) {
    for (MobileInput* m : GameObject::FindObjectsOfType<MobileInput>())
        if (m->buttonType == type) return m;
    return nullptr;
}

class LevelWindowTest : public DesktopFixture {};

TEST_F(LevelWindowTest, DrivesMissionOneByTapsAndKeysAndPauses) {
    Open(LevelOptions(2));
    ASSERT_TRUE(app_->isOpen());
    Play(1.5f);
    auto* gc = GameObject::FindObjectOfType<GameControllerNEW>();
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(GameControllerNEW::playerRef);
    Transform* car = GameControllerNEW::playerRef->transform();
    const std::string carPath = GameControllerNEW::playerRef->name;

    // The bay marking and the car, where the camera puts them.
    Shot img = app_->Capture();
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    const Rect bay = ImageRectOf("ParkingBay/Marking");
    EXPECT_GT(Count(img, bay, Yellow), 20) << "marking at " << bay.x << "," << bay.y;
    EXPECT_EQ(Count(img, Shifted(bay, -3 * bay.width, 0), Yellow), 0);
    const Rect body = ImageRectOf(carPath + "/Body");
    EXPECT_GT(Count(img, body, Red), body.width * body.height * 0.3f);
    EXPECT_LT(Count(img, Shifted(body, -1.5f * body.width, 0), Red),
              body.width * body.height * 0.02f);
    // Texts are drawn: the mission label has dark glyph pixels over the sky.
    const Rect label = RectTransformUtility::GetScreenRect(
        GameObject::Find("LevelUI/Canvas/HUD/MissionNo")->GetComponent<RectTransform>());
    const Rect labelImage(label.x, 720 - label.yMax(), label.width, label.height);
    EXPECT_GT(Count(img, labelImage, [](Pixel p) { return Brightness(p) < 90; }), 50);

    // The engine button, tapped at the screen point of its rect.
    ASSERT_TRUE(app_->PushTapObject("LevelUI/Canvas/HUD/EngineBtn"));
    ASSERT_TRUE(PlayUntil([&] { return gc->currentState == State::isGamePlay; }, 1.0f));
    Play(1.0f);  // the engine starts after a short delay

    // Up held: the Gas control the on-screen button uses is pressed, the car drives on.
    const float z0 = car->position().z;
    ASSERT_TRUE(app_->PushKey("Up", true));
    Play(0.1f);
    ASSERT_NE(Control(MobileButtonType::Gas), nullptr);
    EXPECT_TRUE(Control(MobileButtonType::Gas)->pressing());
    Play(1.9f);
    const Rect light = ImageRectOf(carPath + "/BrakeLight_L");
    const float dark = Brightness(
        app_->Capture().At(static_cast<int>(light.center().x), static_cast<int>(light.center().y)));
    ASSERT_TRUE(app_->PushKey("Up", false));
    Play(0.1f);
    EXPECT_FALSE(Control(MobileButtonType::Gas)->pressing());
    EXPECT_GT(car->position().z - z0, 2.0f) << "the car drove forward";

    // Down brakes: the brake lights glow.
    ASSERT_TRUE(app_->PushKey("S", true));
    Play(0.2f);
    EXPECT_TRUE(Control(MobileButtonType::Brake)->pressing());
    img = app_->Capture();
    const Rect glow = ImageRectOf(carPath + "/BrakeLight_L");
    EXPECT_GT(
        Brightness(img.At(static_cast<int>(glow.center().x), static_cast<int>(glow.center().y))),
        dark + 30);
    ASSERT_TRUE(app_->PushKey("S", false));
    Play(0.5f);

    // C turns the vehicle camera to its next view; the car shows where it now projects.
    ASSERT_TRUE(gc->cameraObj);
    ASSERT_EQ(gc->cameraObj->cameraMode, VehicleCameraMode::Chase);
    ASSERT_TRUE(app_->PushKey("C", true));
    ASSERT_TRUE(app_->PushKey("C", false));
    Play(0.5f);
    EXPECT_EQ(gc->cameraObj->cameraMode, VehicleCameraMode::TopDown);
    img = app_->Capture();
    const Rect above = ImageRectOf(carPath + "/Body");
    EXPECT_GT(Count(img, above, Red), above.width * above.height * 0.3f);
    EXPECT_LT(Count(img, Shifted(above, 0, -2.0f * above.height), Red),
              above.width * above.height * 0.02f);

    // E works the engine button: the engine goes off.
    ASSERT_TRUE(app_->PushKey("E", true));
    ASSERT_TRUE(app_->PushKey("E", false));
    Play(0.1f);
    EXPECT_EQ(gc->currentState, State::isWaitForStart);

    // The pause button: the panel darkens the whole screen and time stops.
    const Shot before = app_->Capture();
    ASSERT_TRUE(app_->PushTapObject("LevelUI/Canvas/HUD/PauseBtn"));
    ASSERT_TRUE(PlayUntil([&] { return gc->pauseDialogue->activeSelf(); }, 1.0f));
    Play(0.1f);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    const Shot after = app_->Capture();
    // The volume sliders are the panel's own (bright where they are filled).
    std::vector<Rect> sliders;
    Transform* panel = gc->pauseDialogue->transform();
    for (int i = 0; i < panel->childCount(); ++i)
        if (Transform* child = panel->GetChild(i); child->gameObject()->GetComponent<Slider>()) {
            const Rect r = RectTransformUtility::GetScreenRect(child->gameObject()->GetComponent<RectTransform>());
            sliders.emplace_back(r.x, 720 - r.yMax(), r.width, r.height);
        }
    ASSERT_FALSE(sliders.empty());
    int lit = 0, darker = 0;
    for (int y = 5; y < 715; y += 20)
        for (int x = 5; x < 1275; x += 20) {
            const Pixel b = before.At(x, y), a = after.At(x, y);
            if (Brightness(b) < 40) continue;
            if (std::any_of(sliders.begin(), sliders.end(), [&](const Rect& r) {
                    return r.Contains(Vector2(static_cast<float>(x), static_cast<float>(y)));
                }))
                continue;
            ++lit;
            if (Brightness(a) <= 0.35f * Brightness(b) + 10) ++darker;
        }
    ASSERT_GT(lit, 1000);
    // The panel's own buttons stay bright; everything else is under the panel.
    EXPECT_GT(darker, lit * 0.8) << darker << " of " << lit << " samples darkened";
}

}  // namespace
