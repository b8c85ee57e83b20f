// What the window shows beyond a level's first view: the UI's images by
// their fill and control looks, a portrait scene in a portrait window, the
// far clip plane the game sets, and the ads overlay that takes the screen
// until the player closes it.
#include "DesktopFixture.h"
#include "app/desktop/AdsOverlay.h"
#include "level/GameControllerNEW.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/render/Screen.h"
#include "platform/sdk/AdRequest.h"
#include "platform/sdk/RewardedInterstitialAd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace platform;

namespace {

class WindowTest : public DesktopFixture {
protected:
    // A canvas above the level's own with an opaque black backdrop and a
    // white 200 x 200 image in the middle of the screen.
    platform::Image* MakeTestImage() {
        GameObject* root = GameObject::New("TestCanvas");
        auto* canvas = root->AddComponent<Canvas>();
        canvas->sortingOrder = 100;
        root->AddComponent<GraphicRaycaster>();
        GameObject* back = GameObject::New("Back", root->transform());
        auto* backImage = back->AddComponent<platform::Image>();
        backImage->color = Color::black();
        auto* brt = back->GetComponent<RectTransform>();
        brt->SetAnchorMin({0, 0});
        brt->SetAnchorMax({1, 1});
        brt->SetSizeDelta({0, 0});
        GameObject* go = GameObject::New("Probe", root->transform());
        auto* img = go->AddComponent<platform::Image>();
        go->GetComponent<RectTransform>()->SetSizeDelta({200, 200});
        return img;
    }
    // Brightness at a point of the probe's 0..1 square.
    float At(float u, float v) {
        const Pixel p =
            app_->Capture().At(static_cast<int>(540 + 200 * u), static_cast<int>(460 - 200 * v));
        return (p.r + p.g + p.b) / 3.0f;
    }
};

TEST_F(WindowTest, ImagesShowTheirFillAndButtonLooks) {
    Open(LevelOptions(2));
    Play(0.2f);
    platform::Image* img = MakeTestImage();
    using F = platform::Image::FillMethod;
    struct Case {
        const char* name;
        platform::Image::Type type;
        F method;
        int origin;
        bool clockwise;
        float amount;
        float groupAlpha;
        // Expected brightness at the quadrant centres TL, TR, BL, BR.
        float tl, tr, bl, br;
    };
    const Case cases[] = {
        {"simple", platform::Image::Type::Simple, F::Horizontal, 0, true, 1, 1, 255, 255, 255, 255},
        {"horizontal from the left", platform::Image::Type::Filled, F::Horizontal, 0, true, 0.5f, 1,
         255, 0, 255, 0},
        {"horizontal from the right", platform::Image::Type::Filled, F::Horizontal, 1, true, 0.5f,
         1, 0, 255, 0, 255},
        {"vertical from the top", platform::Image::Type::Filled, F::Vertical, 1, true, 0.5f, 1, 255,
         255, 0, 0},
        {"radial 360 from the top, clockwise", platform::Image::Type::Filled, F::Radial360, 2, true,
         0.25f, 1, 0, 255, 0, 0},
        {"radial 360 from the top, counter-clockwise", platform::Image::Type::Filled, F::Radial360,
         2, false, 0.25f, 1, 255, 0, 0, 0},
        {"radial 360 from the bottom, three quarters", platform::Image::Type::Filled, F::Radial360,
         0, true, 0.75f, 1, 255, 255, 255, 0},
        {"radial 90 from the lower left", platform::Image::Type::Filled, F::Radial90, 0, true, 0.3f,
         1, 255, 0, 0, 0},
        {"empty fill", platform::Image::Type::Filled, F::Horizontal, 0, true, 0.0f, 1, 0, 0, 0, 0},
        {"canvas group at half alpha", platform::Image::Type::Simple, F::Horizontal, 0, true, 1,
         0.5f, 128, 128, 128, 128},
    };
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        img->type = c.type;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->SetFillAmount(c.amount);
        group->alpha = c.groupAlpha;
        Play(2.0f / 60.0f);
        EXPECT_NEAR(At(0.25f, 0.75f), c.tl, 12);
        EXPECT_NEAR(At(0.75f, 0.75f), c.tr, 12);
        EXPECT_NEAR(At(0.25f, 0.25f), c.bl, 12);
        EXPECT_NEAR(At(0.75f, 0.25f), c.br, 12);
    }

    // A button's looks: pressed while a finger holds it, greyed when disabled.
    img->type = platform::Image::Type::Simple;
    group->alpha = 1.0f;
    auto* button = img->gameObject()->AddComponent<Button>();
    button->colors.fadeDuration = 0.0f;
    Play(2.0f / 60.0f);
    EXPECT_NEAR(At(0.5f, 0.5f), 255, 12);
    app_->PushMouse(Vector2(640, 360), true);
    Play(3.0f / 60.0f);
    EXPECT_NEAR(At(0.5f, 0.5f), 255 * button->colors.pressedColor.r, 12) << "pressed";
    app_->PushMouse(Vector2(640, 360), false);
    button->interactable = false;
    Play(3.0f / 60.0f);
    const Color d = button->colors.disabledColor;
    EXPECT_NEAR(At(0.5f, 0.5f), 255 * d.r * d.a, 12) << "disabled";
}

TEST_F(WindowTest, PortraitScreenGetsAPortraitWindow) {
    Open(LevelOptions(2));
    Play(0.2f);
    // What a portrait scene does at its start.
    Screen::orientation = ScreenOrientation::Portrait;
    Play(3.0f / 60.0f);
    EXPECT_EQ(Screen::width, 720);
    EXPECT_EQ(Screen::height, 1280);
    int w = 0, h = 0;
    SDL_GetWindowSize(app_->window(), &w, &h);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    const auto img = app_->Capture();
    EXPECT_EQ(img.width, 720);
    EXPECT_EQ(img.height, 1280);
    // The canvas covers the new screen.
    const Rect canvas = RectTransformUtility::GetScreenRect(
        GameObject::Find("LevelUI/Canvas")->GetComponent<RectTransform>());
    EXPECT_NEAR(canvas.width, 720.0f, 0.5f);
    EXPECT_NEAR(canvas.height, 1280.0f, 0.5f);
}

TEST_F(WindowTest, FarClipPlaneTheGameSetsHidesWhatLiesBeyond) {
    Open(LevelOptions(2));
    Play(1.5f);
    auto yellow = [](Pixel p) { return p.r > 150 && p.g > 110 && p.b < 90; };
    const Rect bay = ImageRectOf("ParkingBay/Marking");
    ASSERT_GT(Count(app_->Capture(), bay, yellow), 20);
    const Vector3 eye = Camera::main()->transform()->position();
    const float toBay =
        (GameObject::Find("ParkingBay/Marking")->transform()->position() - eye).magnitude();
    // A shorter draw distance, as the game sets on low-end devices: through
    // the live virtual camera's lens, which the brain hands to the camera.
    for (VirtualCamera* v : VirtualCamera::All()) v->lens.farClipPlane = toBay * 0.7f;
    Play(0.1f);
    EXPECT_NEAR(Camera::main()->farClipPlane, toBay * 0.7f, 1e-3f);
    const auto img = app_->Capture();
    EXPECT_EQ(Count(img, bay, yellow), 0);
    const Rect body = ImageRectOf(GameControllerNEW::playerRef->name + "/Body");
    EXPECT_GT(Count(img, body, [](Pixel p) { return p.r > 110 && p.r > 2 * p.g; }),
              body.width * body.height * 0.3f);
}

TEST_F(WindowTest, RewardedAdCountsDownPaysAndClosesOnTheCloseButton) {
    auto options = LevelOptions(2);
    options.adRewardSeconds = 1.0f;
    Open(options);
    Play(1.5f);  // past the level's loading screen
    struct Run {
        const char* name;
        float closeAfter;  // seconds on screen before the player taps close
        bool rewarded;
    };
    for (const Run& run : {Run{"closed early", 0.3f, false}, Run{"watched", 1.3f, true}}) {
        SCOPED_TRACE(run.name);
        std::shared_ptr<sdk::RewardedInterstitialAd> ad;
        sdk::RewardedInterstitialAd::Load(
            "test-rewarded", sdk::AdRequest{},
            [&](std::shared_ptr<sdk::RewardedInterstitialAd> a, auto) { ad = a; });
        ASSERT_TRUE(PlayUntil([&] { return ad != nullptr; }, 2.0f));
        bool rewarded = false;
        ad->Show([&](sdk::Reward) { rewarded = true; });
        ASSERT_TRUE(PlayUntil([&] { return app_->ads().showing(); }, 1.0f));
        EXPECT_GT(app_->ads().countdown(), 0.5f);
        // The overlay covers the screen and takes the touches meant for the game.
        const auto shot = app_->Capture();
        for (auto [x, y] : {std::pair{5, 5}, {1270, 700}, {640, 700}}) {
            const auto p = shot.At(x, y);
            EXPECT_LT(p.r + p.g + p.b, 100) << x << "," << y;
        }
        ASSERT_TRUE(app_->PushTapObject("LevelUI/Canvas/HUD/PauseBtn"));
        Play(run.closeAfter);
        EXPECT_FALSE(GameObject::Find("LevelUI/Canvas/pauseDialogue"))
            << "the tap reached the game";
        const Rect close = carpark::desktop::AdsOverlay::CloseButton(1280, 720);
        app_->PushTap(close.center());
        ASSERT_TRUE(PlayUntil([&] { return !app_->ads().showing(); }, 1.0f));
        Play(0.1f);
        EXPECT_EQ(rewarded, run.rewarded);
        const auto back = app_->Capture().At(300, 150);
        EXPECT_GT(back.b, 150) << "the sky shows again";
    }
}

// A store the game can read but not write is played read-only, and the
// window says so for the whole session.
TEST_F(WindowTest, ReadOnlyStoreIsToldAlongTheBottom) {
    auto options = LevelOptions(2);
    ASSERT_TRUE(PlayerPrefs::Open(options.dataDir));
    PlayerPrefs::SetInt("TotalCoins", 1234);
    PlayerPrefs::Close();
    const std::string store = options.dataDir + "/prefs.db";
    PlayerPrefs::SetFileFaultHook([store](PlayerPrefs::FileOp op, const std::string& p) {
        return op == PlayerPrefs::FileOp::Write && p == store ? EACCES : 0;
    });
    Open(options);
    Play(0.3f);
    EXPECT_TRUE(PlayerPrefs::ReadOnly());
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 1234);
    const auto shot = app_->Capture();
    const Rect strip(0, static_cast<float>(shot.height - 16), static_cast<float>(shot.width), 16);
    EXPECT_GT(Count(shot, strip, [](Pixel p) { return p.r > 100 && p.g < 60 && p.b < 60; }),
              strip.width * strip.height * 0.5f);
    app_->Close();
    PlayerPrefs::SetFileFaultHook(nullptr);
}

}  // namespace
