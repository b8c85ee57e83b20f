// The level's result panel and HUD as the window draws them: the clear
// panel's stars filled by the count, NEXT drawn clear of every ad on wide,
// square-ish and portrait screens, the HUD timer stopped at the clear, and a
// held driving button that looks pressed.
#include <string>

#include "DesktopFixture.h"
#include "GameTestSupport.h"
#include "level/GameControllerNEW.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/AdsSimulator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

using namespace platform;

namespace {

class ResultPanelWindowTest : public DesktopFixture {
protected:
    // Screen rect of a UI object in image pixels (x right, y down).
    static Rect ImageRect(const std::string& path) {
        GameObject* go = carpark::testing::Obj(path);
        EXPECT_NE(go, nullptr) << path;
        auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
        if (!rt) return {};
        const Rect r = RectTransformUtility::GetScreenRect(rt);
        return {r.x, static_cast<float>(Screen::height) - r.yMax(), r.width, r.height};
    }
    static Rect Inner(const Rect& r, float share) {
        const float dx = r.width * (1 - share) / 2, dy = r.height * (1 - share) / 2;
        return {r.x + dx, r.y + dy, r.width * share, r.height * share};
    }
    static GameControllerNEW* Controller() {
        GameObject* ui = GameObject::Find("LevelUI");
        return ui ? ui->GetComponent<GameControllerNEW>() : nullptr;
    }
    // Clears the running level with `left` seconds on the clock and waits
    // for every star it earned to show.
    GameControllerNEW* ClearWith(float left, bool rewound) {
        GameControllerNEW* gc = Controller();
        EXPECT_NE(gc, nullptr);
        if (!gc) return nullptr;
        gc->presentLevelTimer = left;
        gc->isRewindFirstTime = rewound;
        gc->LevelCleared();
        Play(2.5f);
        return gc;
    }
    static bool Gold(Pixel p) { return p.r > 200 && p.g > 150 && p.b < 90; }
};

TEST_F(ResultPanelWindowTest, ClearPanelFillsOneStarIconPerStarEarned) {
    struct Case {
        float left;
        bool rewound;
        int stars;
    };
    for (const Case& c : {Case{80, false, 3}, Case{80, true, 2}, Case{10, false, 1}}) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars");
        Open(LevelOptions());
        Play(1.0f);
        GameControllerNEW* gc = ClearWith(c.left, c.rewound);
        ASSERT_NE(gc, nullptr);
        const Shot img = app_->Capture();
        for (int i = 1; i <= 3; ++i) {
            const Rect star = Inner(ImageRect("LevelUI/Canvas/levelClearDialogue/Stars/Star" + std::to_string(i)), 0.3f);
            const int gold = Count(img, star, Gold);
            if (i <= c.stars)
                EXPECT_GT(gold, star.width * star.height * 0.5f) << "star " << i << " filled";
            else
                EXPECT_LT(gold, star.width * star.height * 0.05f) << "star " << i << " empty";
        }
        // The HUD's clock stopped at the time left when the level was cleared.
        EXPECT_EQ(gc->gameTime->text, GameControllerNEW::TimeText(c.left));
        Play(1.5f);
        EXPECT_EQ(gc->gameTime->text, GameControllerNEW::TimeText(c.left));
        app_->Close();
        app_.reset();
    }
}

TEST_F(ResultPanelWindowTest, NextIsDrawnClearOfTheAdsOnEveryScreenShape) {
    struct Size {
        int w, h;
    };
    for (const Size& s : {Size{1280, 720}, Size{1024, 768}, Size{720, 1280}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        auto o = LevelOptions(0);  // the boot scene brings the ads manager
        o.width = s.w;
        o.height = s.h;
        Open(o);
        Play(1.5f);
        SceneManager::LoadScene(2);
        Play(1.5f);
        ASSERT_NE(ClearWith(80, false), nullptr);
        Play(0.5f);
        const auto banners = sdk::AdsSimulator::VisibleBanners();
        ASSERT_FALSE(banners.empty()) << "the clear panel shows its banners";
        const Rect next = ImageRect("LevelUI/Canvas/levelClearDialogue/Next");
        for (const auto& b : banners) {
            const Rect ad(b.screenRect.x, static_cast<float>(s.h) - b.screenRect.yMax(), b.screenRect.width,
                          b.screenRect.height);
            const bool apart = ad.xMax() <= next.x || next.xMax() <= ad.x || ad.yMax() <= next.y ||
                               next.yMax() <= ad.y;
            EXPECT_TRUE(apart) << b.adUnitId;
        }
        // Its face is the primary green all over, no ad drawn on it.
        const Shot img = app_->Capture();
        const auto green = [](Pixel p) { return p.g > 130 && p.r < 90 && p.b < 110; };
        const Rect face = Inner(next, 0.9f);
        EXPECT_GT(Count(img, face, green), face.width * face.height * 0.6f);
        app_->Close();
        app_.reset();
    }
}

TEST_F(ResultPanelWindowTest, HeldControlsLookPressed) {
    Open(LevelOptions());
    Play(3.0f);  // past the loading screen
    // A driving button, and STOP, which an event trigger drives.
    for (const char* path : {"LevelUI/Canvas/HUD/DriveControls/Gas", "LevelUI/Canvas/HUD/BrakeBtn"}) {
        SCOPED_TRACE(path);
        const Rect control = ImageRect(path);
        const Rect face = Inner(control, 0.9f);
        const auto brightness = [&](const Shot& img) {
            double sum = 0;
            Count(img, face, [&](Pixel p) {
                sum += p.r + p.g + p.b;
                return true;
            });
            return sum / (face.width * face.height);
        };
        const double released = brightness(app_->Capture());
        const Vector2 centre(control.center().x, static_cast<float>(Screen::height) - control.center().y);
        app_->PushMouse(centre, true);
        Play(0.2f);
        const double held = brightness(app_->Capture());
        app_->PushMouse(centre, false);
        Play(0.2f);
        const double again = brightness(app_->Capture());
        EXPECT_LT(held, released * 0.8) << "held, it is drawn darker";
        EXPECT_NEAR(again, released, released * 0.02) << "let go, it looks as before";
    }
}

}  // namespace
