/*
 * Checks the in-app review flow and the haptic feedback calls against simulated platform services.
 * The review cases put an error into the request or launch step, run the flow through the
 * manager's shared instance and compare the stored value, the call counts and the log. The haptics
 * test calls each operation once and compares the recorded effects.
 */
#include <functional>
#include <vector>

#include "ServicesFixture.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/ReviewSimulator.h"
#include "services/DeviceVibrationController.h"
#include "services/ShowReviewManager.h"

using namespace platform;
using sdk::HapticType;
using sdk::ReviewErrorCode;
using sdk::ReviewSimulator;

namespace {

class ReviewAndHapticsTest : public ServicesFixture {};

// A failed request stores 1 in ReviewShowed and never reaches the launch. A failed launch and a
// shown card both leave the key unwritten.
TEST_F(ReviewAndHapticsTest, FailedReviewRequestMarksReviewShowed) {
    struct Case {
        const char* name;
        ReviewErrorCode requestError;
        ReviewErrorCode launchError;
        int reviewShowed;  // -1: not written
        int launches;
        int cardsShown;
        const char* logLine;
    };
    // A launch that fails still counts as a call, so the second case expects 1 launch and 0 cards.
    const Case cases[] = {
        {"request fails", ReviewErrorCode::PlayStoreNotFound, ReviewErrorCode::NoError, 1, 0, 0,
         "review info error: PlayStoreNotFound"},
        {"launch fails", ReviewErrorCode::NoError, ReviewErrorCode::InternalError, -1, 1, 0,
         "review launch error: InternalError"},
        {"card launched", ReviewErrorCode::NoError, ReviewErrorCode::NoError, -1, 1, 1,
         "launchFlowOperationRoutine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        ReviewSimulator::settings.requestError = c.requestError;
        ReviewSimulator::settings.launchError = c.launchError;
        GameObject::New("Review")->AddComponent<ShowReviewManager>();
        // One frame lets the manager start up before its instance is used.
        Engine::Frame(1.0f / 60.0f);
        ASSERT_TRUE(ShowReviewManager::_instance);
        ShowReviewManager::_instance->showReviewCard();
        Engine::Advance(1.0f);
        EXPECT_TRUE(Debug::Contains("requestFlowOperationRoutine"));
        EXPECT_TRUE(Debug::Contains(c.logLine));
        // The default of -1 stands for a key that was not written.
        EXPECT_EQ(PlayerPrefs::GetInt("ReviewShowed", -1), c.reviewShowed);
        EXPECT_EQ(ReviewSimulator::LaunchCalls(), c.launches);
        EXPECT_EQ(ReviewSimulator::CardsShown(), c.cardsShown);
        // Must hold after a failure too, so a later request cannot launch with old info.
        EXPECT_FALSE(ShowReviewManager::_instance->_myPlayReviewInfo) << "the info is used once";
    }
}

TEST_F(ReviewAndHapticsTest, EachHapticOperationPlaysItsKind) {
    auto* haptics = GameObject::New("Haptics")->AddComponent<DeviceVibrationController>();
    using C = DeviceVibrationController;
    // Pairs each member function with its expected effect. Gear change and touch release share
    // SoftImpact, so the order of calls has to be known to tell them apart.
    const std::vector<std::pair<void (C::*)(), HapticType>> cases = {
        {&C::HapticOnSuccess, HapticType::Success},
        {&C::HapticOnFailure, HapticType::Failure},
        {&C::HapticOnSpeedBump, HapticType::LightImpact},
        {&C::HapticOnGearChange, HapticType::SoftImpact},
        {&C::HapticOnTouchReleasedOrBrake, HapticType::SoftImpact},
        {&C::HapticOnCollission, HapticType::MediumImpact},
        {&C::SimpleVibrate, HapticType::Vibrate},
    };
    std::vector<HapticType> want;
    for (const auto& [op, type] : cases) {
        (haptics->*op)();
        want.push_back(type);
    }
    // Compares the whole recorded sequence, so an operation that plays nothing, plays twice or
    // plays another kind fails the test.
    EXPECT_EQ(sdk::Haptics::Played(), want);
}

}  // namespace
