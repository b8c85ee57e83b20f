// The one-touch scene in the window: it turns the window upright, and the
// driving HUD keeps every control on a narrow screen.
#include "DesktopFixture.h"
#include "level/GameControllerNEW.h"
#include "onetouch/OTD_GameController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

using namespace platform;

namespace {

// Fixed limits on each channel, not ratios: (200, 80, 80) counts as red, (200, 100, 80) does not.
bool Red(DesktopFixture::Pixel p) { return p.r > 150 && p.g < 90 && p.b < 90; }

// False both for a path that Find does not return and for a rect that crosses a screen edge, so a
// failed check can mean either. Touching an edge still counts as on screen. Screen's size is read
// at each call, so the check follows a window that the scene has turned.
bool OnScreen(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    if (!go) return false;
    const Rect r = RectTransformUtility::GetScreenRect(go->GetComponent<RectTransform>());
    return r.x >= 0 && r.y >= 0 && r.xMax() <= static_cast<float>(Screen::width) &&
           r.yMax() <= static_cast<float>(Screen::height);
}

class OneTouchWindowTest : public DesktopFixture {};

TEST_F(OneTouchWindowTest, TheSceneOpensInAPortraitWindowWithItsHearts) {
    Open(LevelOptions(123));
    ASSERT_TRUE(app_->isOpen());
    Play(1.5f);
    auto* gc = GameObject::FindObjectOfType<OTD_GameController>();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->currentState, OTD_GameController::GameState::Gameplay);
    Shot img = app_->Capture();
    // No size is set in the options here, so the upright 720 x 1280 comes from the scene itself.
    EXPECT_EQ(img.width, 720);
    EXPECT_EQ(img.height, 1280);
    const Rect heart = RectTransformUtility::GetScreenRect(
        GameObject::Find("Canvas/GameplayPanel/Hearts/Heart0")->GetComponent<RectTransform>());
    // Screen rects have y up and the image has y down, so the rect's top edge becomes its image y:
    // in a 1280 high image, a yMax of 1240 gives y = 40.
    const Rect shown(heart.x, static_cast<float>(img.height) - heart.yMax(), heart.width, heart.height);
    EXPECT_GT(Count(img, shown, Red), heart.width * heart.height * 0.5f);
    for (const char* path : {"Canvas/GameplayPanel/PauseBtn", "Canvas/GameplayPanel/DriveControls/SteeringWheel",
                             "Canvas/GameplayPanel/Hearts"})
        EXPECT_TRUE(OnScreen(path)) << path;
}

TEST_F(OneTouchWindowTest, TheLevelHudFitsANarrowScreen) {
    auto o = LevelOptions(2);
    // The size goes into the options before Open, which takes them to make the window.
    o.width = 720;
    o.height = 1280;
    Open(o);
    Play(0.5f);
    // The touch buttons, the scheme with the most controls on screen.
    auto* gc = GameObject::FindObjectOfType<GameControllerNEW>();
    ASSERT_NE(gc, nullptr);
    gc->controlSelectionOpt(0);
    Play(0.5f);
    for (const char* name : {"PauseBtn", "CameraBtn", "EngineBtn", "DriveControls/Gas", "DriveControls/Brake",
                             "DriveControls/Left", "DriveControls/Right", "DriveControls/Handbrake"}) {
        const std::string path = std::string("LevelUI/Canvas/HUD/") + name;
        EXPECT_TRUE(OnScreen(path)) << path;
    }
}

}  // namespace
