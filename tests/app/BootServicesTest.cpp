// The long-lived services as the shipped scenes bring them: made by the boot
// scene on every device tier and kept, alone, through menus and levels.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <functional>

#include "level/GameControllerNEW.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/DeviceProfile.h"
#include "platform/sdk/AdsSimulator.h"
#include "platform/sdk/AnalyticsApp.h"
#include "platform/sdk/ConsentSimulator.h"
#include "platform/sdk/ReviewSimulator.h"
#include "services/AdsCallerManager.h"
#include "services/ShowReviewManager.h"

using namespace platform;

namespace {

class BootServicesTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() { carpark::testing::CleanStart(); }

    static bool Until(const std::function<bool()>& done, float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60.0f) && !done(); ++f)
            Engine::Frame(1.0f / 60.0f);
        return done();
    }
    static bool InScene(int buildIndex) {
        return Until([&] { return SceneManager::GetActiveScene()->buildIndex == buildIndex; }, 10.0f);
    }
};

// A level clear whose number asks for a review: the level controller's rule
// is every eighth level while "ReviewShowed" is not 1.
TEST_F(BootServicesTest, EveryTierKeepsOneManagerAndReviewPromptFromBootOn) {
    struct Case {
        const char* name;
        int memoryMB;
        int menu;
    };
    for (const Case& c : {Case{"low-end phone", 1024, 124}, Case{"ordinary phone", 4096, 1}}) {
        SCOPED_TRACE(c.name);
        Clean();
        DeviceProfile::systemMemorySize = c.memoryMB;
        ASSERT_NE(SceneManager::LoadSceneNow(0), nullptr) << carpark::testing::LogText();
        ASSERT_TRUE(InScene(c.menu)) << carpark::testing::LogText();
        Engine::Advance(1.0f);
        AdsCallerManager* ads = AdsCallerManager::Instance();
        ShowReviewManager* review = ShowReviewManager::_instance.get();
        ASSERT_NE(ads, nullptr);
        ASSERT_NE(review, nullptr);

        SceneManager::LoadScene(2);
        ASSERT_TRUE(InScene(2));
        Engine::Advance(2.0f);
        auto* level = GameObject::FindObjectOfType<GameControllerNEW>();
        ASSERT_NE(level, nullptr);
        level->parkingLevelNo = 8;
        level->LevelCleared();
        Engine::Advance(1.0f);
        EXPECT_EQ(sdk::ReviewSimulator::RequestCalls(), 1);

        SceneManager::LoadScene(c.menu);
        ASSERT_TRUE(InScene(c.menu));
        Engine::Advance(1.0f);
        EXPECT_EQ(GameObject::FindObjectsOfType<AdsCallerManager>().size(), 1u);
        EXPECT_EQ(AdsCallerManager::Instance(), ads);
        EXPECT_EQ(ShowReviewManager::_instance.get(), review);
        EXPECT_EQ(sdk::AdsSimulator::InitializeCalls(), 1);
        EXPECT_EQ(sdk::ConsentSimulator::UpdateCalls(), 1) << "consent is asked once per start";
        EXPECT_EQ(sdk::AnalyticsApp::CheckCalls(), 1);
    }
}

}  // namespace
