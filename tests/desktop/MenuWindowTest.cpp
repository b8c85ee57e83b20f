// From the boot scene through the garage (with a rewarded ad for free coins),
// the mode screen and the level map into career mission 1, by taps at the
// screen points of the buttons' rects.
#include "DesktopFixture.h"
#include "app/desktop/AdsOverlay.h"
#include "level/GameControllerNEW.h"
#include "platform/core/SceneManager.h"
#include "store/PlayerPrefsManager.h"

using namespace platform;

namespace {

class MenuWindowTest : public DesktopFixture {
protected:
    bool Shows(const char* path) { return GameObject::Find(path) != nullptr; }
    // Taps the object once it is on screen; false when it never shows.
    bool TapWhenShown(const std::string& path, float seconds = 3.0f) {
        if (!PlayUntil([&] { return GameObject::Find(path) != nullptr; }, seconds)) return false;
        Play(0.3f);  // panels tween in
        return app_->PushTapObject(path);
    }
};

TEST_F(MenuWindowTest, TapsFromTheGarageIntoMissionOne) {
    auto options = LevelOptions(0);
    options.adRewardSeconds = 1.0f;
    Open(options);
    ASSERT_TRUE(PlayUntil([] { return SceneManager::GetActiveScene()->buildIndex == 1; }, 5.0f))
        << "the boot scene goes on to the menu";

    // The garage: its car in the middle of the screen.
    ASSERT_TRUE(PlayUntil([&] { return Shows("Canvas/GaragePanel/Select"); }, 3.0f));
    Play(0.5f);
    const Shot garage = app_->Capture();
    EXPECT_GT(
        Count(garage, Rect(540, 300, 200, 120), [](Pixel p) { return p.r > 2 * p.g && p.r > 120; }),
        5000);

    // Free coins: a rewarded ad over the whole screen, watched to its end and
    // closed, and the game pays the reward.
    const int coins = PlayerPrefsManager::GetCoinsAmount();
    ASSERT_TRUE(TapWhenShown("Canvas/GaragePanel/FreeCoins"));
    ASSERT_TRUE(PlayUntil([&] { return app_->ads().showing(); }, 2.0f));
    ASSERT_TRUE(PlayUntil([&] { return app_->ads().countdown() <= 0.0f; }, 3.0f));
    app_->PushTap(carpark::desktop::AdsOverlay::CloseButton(1280, 720).center());
    ASSERT_TRUE(TapWhenShown("Canvas/RewardVideoWatchedPanel/Window/Collect"));
    ASSERT_TRUE(PlayUntil([&] { return PlayerPrefsManager::GetCoinsAmount() > coins; }, 2.0f));
    EXPECT_FALSE(app_->ads().showing());
    ASSERT_TRUE(PlayUntil([&] { return !Shows("Canvas/RewardVideoWatchedPanel"); }, 2.0f));

    ASSERT_TRUE(TapWhenShown("Canvas/GaragePanel/Select"));
    ASSERT_TRUE(TapWhenShown("Canvas/ModeSelectionPanel/Modes/Career/Button"));
    std::string level1;
    ASSERT_TRUE(PlayUntil(
        [&] {
            for (const char* p : {"Canvas/LevelSelectionNEWPanel/Pages/Page0/Level1/Button",
                                  "Canvas/LevelSelectionPanel/Map/Chapter1/Level1/Button"})
                if (Shows(p)) level1 = p;
            return !level1.empty();
        },
        3.0f))
        << "a level map after the career mode";
    ASSERT_TRUE(TapWhenShown(level1));
    ASSERT_TRUE(PlayUntil(
        [] {
            auto* gc = GameObject::FindObjectOfType<GameControllerNEW>();
            return SceneManager::GetActiveScene()->buildIndex == 2 && gc &&
                   GameControllerNEW::playerRef && !gc->loadingScreen->activeSelf();
        },
        8.0f))
        << "mission 1 loads and its loading screen goes";
    Play(0.5f);

    // Mission 1 as the camera shows it: the bay marking and the car.
    const Shot img = app_->Capture();
    const Rect bay = ImageRectOf("ParkingBay/Marking");
    EXPECT_GT(Count(img, bay, [](Pixel p) { return p.r > 150 && p.g > 110 && p.b < 90; }), 20);
    const Rect body = ImageRectOf(GameControllerNEW::playerRef->name + "/Body");
    EXPECT_GT(Count(img, body, [](Pixel p) { return p.r > 110 && p.r > 2 * p.g && p.r > 2 * p.b; }),
              body.width * body.height * 0.3f);
}

}  // namespace
