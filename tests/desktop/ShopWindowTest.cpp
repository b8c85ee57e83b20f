// The modification shop in the window: a paint bought and applied in the shop
// is the colour of the car in the garage.
#include "DesktopFixture.h"
#include "platform/core/SceneManager.h"
#include "store/PlayerPrefsManager.h"

using namespace platform;

namespace {

class ShopWindowTest : public DesktopFixture {
protected:
    bool Shows(const std::string& path) { return GameObject::Find(path) != nullptr; }
    bool TapWhenShown(const std::string& path, float seconds = 3.0f) {
        if (!PlayUntil([&] { return Shows(path); }, seconds)) return false;
        Play(0.3f);
        return app_->PushTapObject(path);
    }
};

TEST_F(ShopWindowTest, AppliedPaintShowsOnTheGaragesCar) {
    Open(LevelOptions(1));
    ASSERT_TRUE(PlayUntil([&] { return Shows("Canvas/GaragePanel/Modify"); }, 5.0f));
    Play(1.0f);
    const Rect car(540, 300, 200, 120);
    auto blue = [](Pixel p) { return p.b > 2 * p.r && p.b > 100; };
    EXPECT_LT(Count(app_->Capture(), car, blue), 500) << "the stock paint is red";

    // Paint item 2 of the first car is blue: bought, then applied.
    ASSERT_TRUE(TapWhenShown("Canvas/GaragePanel/Modify"));
    ASSERT_TRUE(TapWhenShown("Canvas/ModificationPanel/Paint"));
    ASSERT_TRUE(TapWhenShown("Canvas/ModificationPanel/Items/Paint2/Lock"));
    ASSERT_TRUE(TapWhenShown("Canvas/PaintConfirmationPanel/Window/Yes"));
    ASSERT_TRUE(PlayUntil([&] { return !Shows("Canvas/ModificationPanel/Items/Paint2/Lock"); }, 2.0f));
    ASSERT_TRUE(TapWhenShown("Canvas/ModificationPanel/Items/Paint2/Button"));
    ASSERT_TRUE(TapWhenShown("Canvas/ModificationPanel/Back"));
    ASSERT_TRUE(PlayUntil([&] { return Shows("Canvas/GaragePanel/Modify"); }, 2.0f));
    Play(1.5f);  // the camera glides back to the garage's view

    EXPECT_EQ(PlayerPrefsManager::GetSelectedModification(ModificationType::Paints, 0), 2);
    EXPECT_GT(Count(app_->Capture(), car, blue), 5000);
}

}  // namespace
