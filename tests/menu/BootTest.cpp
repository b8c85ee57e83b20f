// The boot scene as shipped: it sorts the device into a tier, stores it and
// leaves for the menu of that tier. The menus are stand-ins here so that the
// boot scene is all that is under test.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <sstream>
#include <string>

#include "app/game/Game.h"
#include "menu/DeviceChecker.h"
#include "menu/LoadNextScene.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/DeviceProfile.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/SdkSimulators.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

std::string Log() { return carpark::testing::LogText(); }

class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        carpark::RegisterGame();
        SceneManager::SetBuildTable({{0, "Boot", "scenes/Boot.json"},
                                     {1, "Menu", "scenes/level/MenuStandIn.json"},
                                     {124, "MenuLowEnd", "scenes/level/MenuStandIn.json"}});
    }
    void TearDown() override { Clean(); }
    static void Clean() { carpark::testing::CleanStart(); }
    // Loads the boot scene; its components start with the next frame, so the
    // caller may still change their settings.
    static Scene* LoadBoot() { return SceneManager::LoadSceneNow(0); }
    static int ActiveIndex() { return SceneManager::GetActiveScene()->buildIndex; }
};

// Both components act when they start. With a fresh store the low-end rows
// reach the low-end menu only if the check ran first in that frame.
TEST_F(BootTest, ClassifiesTheDeviceAndLoadsTheMenuOfItsTier) {
    struct Case {
        const char* what;
        int memoryMB;
        int apiLevel;
        RuntimePlatform platform;
        bool bridgeThrows;
        bool forceLowEnd;  // DeviceChecker.isLowEnd
        bool lowEndTest;   // LoadNextScene.isLowEndTest
        int storedBefore;  // "LowEndDevice" left by an earlier start, -1 none
        int lowEnd;
        int menu;
    };
    const auto android = RuntimePlatform::Android;
    const Case cases[] = {
        {"exactly 1024 MB", 1024, 33, android, false, false, false, -1, 1, 124},
        {"1025 MB on API 27", 1025, 27, android, false, false, false, -1, 1, 124},
        {"1025 MB on API 28", 1025, 28, android, false, false, false, -1, 0, 1},
        {"1025 MB on API 26", 1025, 26, android, false, false, false, -1, 0, 1},
        {"a bridge that throws counts as API 0", 1025, 27, android, true, false, false, -1, 0, 1},
        {"not Android: no API level to read", 4096, 27, RuntimePlatform::LinuxPlayer, false, false,
         false, -1, 0, 1},
        {"forced low-end on a strong phone", 4096, 33, android, false, true, false, -1, 1, 124},
        {"low-end menu test on a strong phone", 4096, 33, android, false, false, true, -1, 0, 124},
        {"an earlier low-end verdict is overwritten", 4096, 33, android, false, false, false, 1, 0,
         1},
        {"an earlier strong verdict is overwritten", 512, 33, android, false, false, false, 0, 1,
         124},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        DeviceProfile::systemMemorySize = c.memoryMB;
        DeviceProfile::androidApiLevel = c.apiLevel;
        DeviceProfile::platform = c.platform;
        DeviceProfile::androidBridgeThrows = c.bridgeThrows;
        if (c.storedBefore >= 0) PlayerPrefs::SetInt("LowEndDevice", c.storedBefore);

        ASSERT_NE(LoadBoot(), nullptr) << Log();
        auto* checker = GameObject::FindObjectOfType<DeviceChecker>();
        auto* loader = GameObject::FindObjectOfType<LoadNextScene>();
        ASSERT_NE(checker, nullptr);
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->LowEndMenuIndex, 124);
        checker->isLowEnd = c.forceLowEnd;
        loader->isLowEndTest = c.lowEndTest;

        Engine::Advance(0.5f);
        EXPECT_EQ(PlayerPrefs::GetInt("LowEndDevice", -1), c.lowEnd);
        EXPECT_EQ(ActiveIndex(), c.menu) << Log();
    }
}

}  // namespace

namespace {

// The boot screen's bar and label follow the menu's load from 0 to 100 %.
TEST_F(BootTest, TheLoadingBarFollowsTheMenusLoad) {
    ASSERT_NE(LoadBoot(), nullptr) << Log();
    Engine::Frame(1.0f / 60.0f);
    auto* label = GameObject::Find("Canvas/LoadingLabel")->GetComponent<Text>();
    auto* bar = GameObject::Find("Canvas/LoadingBar/Fill")->GetComponent<Image>();
    ASSERT_TRUE(label && bar);
    float last = bar->fillAmount();
    EXPECT_EQ(label->text, "LOADING " + std::to_string(static_cast<int>(last * 100.0f + 0.5f)) + "%");
    for (int i = 0; i < 120 && ActiveIndex() == 0; ++i) {
        EXPECT_GE(bar->fillAmount(), last) << "frame " << i;
        last = bar->fillAmount();
        Engine::Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(ActiveIndex(), 1) << Log();
    EXPECT_FLOAT_EQ(last, 1.0f) << "full before the menu takes over";
}

}  // namespace
