// The long-lived services as the shipped scenes bring them: made by the boot
// scene on every device tier and kept, alone, through menus and levels.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// With the SDK calling back from its own thread, a run is as repeatable as
// without: the thread's delays count on the run's clock, so every record
// lands in the same frame however fast the frames go, and a slow SDK still
// answers within the run.
TEST_F(BootServicesTest, AdsFromTheSdkThreadFollowTheRunsClock) {
    using sdk::AdsSimulator;
    constexpr float kLatency = 2.5f;
    auto run = [&] {
        Clean();
        // What the last run's ads recorded as the clean start destroyed them.
        AdsSimulator::Reset();
        AdsSimulator::Configure([&](AdsSimulator::Settings& s) {
            s.workerThread = true;
            s.latencySeconds = kLatency;
        });
        std::vector<std::string> records;  // "frame kind action unit"
        std::vector<int> frames;
        EXPECT_NE(SceneManager::LoadSceneNow(0), nullptr);
        size_t known = 0;
        for (int frame = 1; frame <= 32 * 60; ++frame) {
            Engine::Frame(1.0f / 60.0f);
            const auto history = AdsSimulator::History();
            for (; known < history.size(); ++known) {
                const sdk::AdRecord& r = history[known];
                records.push_back(std::to_string(frame) + " " +
                                  std::string(sdk::AdKindName(r.kind)) + " " +
                                  std::string(sdk::AdActionName(r.action)) + " " + r.adUnitId);
                frames.push_back(frame);
            }
        }
        EXPECT_LT(known, AdsSimulator::kKeptRecords);
        return std::pair(records, frames);
    };
    const auto [first, frames] = run();
    const auto [second, unused] = run();
    EXPECT_EQ(first, second);
    // Every load answered, each no sooner than the latency after it was asked.
    int asked = 0, answered = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        const bool request = first[i].find(" LoadRequested ") != std::string::npos;
        const bool answer = first[i].find(" Loaded ") != std::string::npos ||
                            first[i].find(" NoFill ") != std::string::npos;
        asked += request;
        answered += answer;
        if (!answer) continue;
        const std::string unit = first[i].substr(first[i].rfind(' '));
        for (size_t j = i; j-- > 0;)
            if (first[j].find(" LoadRequested ") != std::string::npos &&
                first[j].substr(first[j].rfind(' ')) == unit) {
                EXPECT_GE(frames[i] - frames[j], static_cast<int>(kLatency * 60) - 1) << first[i];
                break;
            }
    }
    EXPECT_GT(asked, 0);
    EXPECT_GT(answered, 0) << "nothing came back in 32 s";
    Clean();
}

}  // namespace
