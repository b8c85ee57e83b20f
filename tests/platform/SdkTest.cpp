/*
 * Drives the simulated ads, consent, review, analytics and haptics services and checks what a game
 * would see from them. A typical test configures a simulator, makes an SDK call, steps simulated
 * frames with Run and then checks the callbacks, the events and the simulator's own records.
 * Configuration has to come before the call it should affect, because a load's outcome is settled
 * when it is requested. The simulators hold their state in statics, so the fixture resets them
 * around each test, and tests that loop over ad cases reset the ads simulator again per case.
 * Worker-thread tests wait in real time instead of frames.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/device/DeviceProfile.h"
#include "platform/sdk/AdsSimulator.h"
#include "platform/sdk/AnalyticsApp.h"
#include "platform/sdk/AppOpenAd.h"
#include "platform/sdk/BannerView.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/ConsentInformation.h"
#include "platform/sdk/ConsentSimulator.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/InterstitialAd.h"
#include "platform/sdk/MediationAdapter.h"
#include "platform/sdk/MobileAds.h"
#include "platform/sdk/MobileAdsEventExecutor.h"
#include "platform/sdk/ReviewManager.h"
#include "platform/sdk/ReviewSimulator.h"
#include "platform/sdk/RewardedInterstitialAd.h"
#include "platform/sdk/SdkScheduler.h"
#include "platform/sdk/SdkSimulators.h"

namespace platform::sdk {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Gives each test freshly reset simulators, a simulated frame clock and load helpers. Callbacks in
// the tests often write to locals by reference, so a test has to run enough frames for them to
// arrive while those locals still exist.
class SdkTest : public ::testing::Test {
protected:
    // Device profile and debug log are static as well, so they are cleared here along with the
    // simulators. The executor test searches the log and would otherwise match text left by an
    // earlier test.
    void SetUp() override {
        SdkSimulators::Reset();
        DeviceProfile::Reset();
        Debug::Clear();
    }
    void TearDown() override { SdkSimulators::Reset(); }

    // Frames of the engine's main-thread hook.
    static void Run(float seconds) {
        // Rounds to the nearest whole frame, so float error can't drop one: 0.2 s gives 12 frames
        // and kFrame gives exactly 1. Anything under half a frame runs none.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) SdkSimulators::Update(kFrame);
    }

    // Separates "not answered yet" from "answered with neither ad nor error", which the two empty
    // results alone could not tell apart.
    struct InterstitialResult {
        bool called = false;
        std::shared_ptr<InterstitialAd> ad;
        std::optional<LoadAdError> error;
    };
    // Starts the load but runs no frames, so the caller decides when the answer may arrive. The
    // callback holds its own shared reference to the result, which therefore stays valid even if
    // the answer comes after the caller has dropped it.
    static std::shared_ptr<InterstitialResult> LoadInterstitial(const std::string& id = "inter") {
        auto r = std::make_shared<InterstitialResult>();
        InterstitialAd::Load(
            id, AdRequest::Builder().Build(),
            [r](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error) {
                r->called = true;
                r->ad = std::move(ad);
                r->error = std::move(error);
            });
        return r;
    }

    // Unlike LoadInterstitial, this runs the frames itself and returns the finished ad, or null if
    // none came. The callback writes to a local, so the configured latency must fit within the 0.2
    // s run here. Those frames also advance any other load in progress.
    static std::shared_ptr<RewardedInterstitialAd> LoadRewarded() {
        std::shared_ptr<RewardedInterstitialAd> out;
        RewardedInterstitialAd::Load("rewarded", AdRequest::Builder().Build(),
                                     [&out](std::shared_ptr<RewardedInterstitialAd> ad,
                                            std::optional<LoadAdError>) { out = std::move(ad); });
        Run(0.2f);
        return out;
    }
};

// ---- full-screen loads -------------------------------------------------------

TEST_F(SdkTest, FullScreenLoadGivesAdOrErrorOrNeither) {
    struct Case {
        const char* name;
        bool fill;
        std::string loadError;
        bool wantAd;
        bool wantError;
    };
    // A load error takes priority over the fill flag. Without an error, no fill still answers, but
    // with a null ad and no error, so a game can't rely on the error alone to detect a missing ad.
    const Case cases[] = {
        {"filled", true, "", true, false},
        {"no fill", false, "", false, false},
        {"load error", true, "Network error.", false, true},
        {"error wins over no fill", false, "Network error.", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, not per case, so settings from the previous row are
        // cleared here.
        AdsSimulator::Reset();
        AdsSimulator::Configure([&](AdsSimulator::Settings& s) {
            s.interstitial.fill = c.fill;
            s.interstitial.loadError = c.loadError;
            s.interstitial.loadErrorCode = kErrorCodeNetworkError;
        });
        auto r = LoadInterstitial();
        EXPECT_FALSE(r->called) << "a load never answers inside the call";
        Run(0.2f);
        ASSERT_TRUE(r->called);
        EXPECT_EQ(r->ad != nullptr, c.wantAd);
        ASSERT_EQ(r->error.has_value(), c.wantError);
        if (c.wantError) {
            EXPECT_EQ(r->error->GetMessage(), c.loadError);
            EXPECT_EQ(r->error->GetCode(), kErrorCodeNetworkError);
        }
        if (c.wantAd) {
            EXPECT_TRUE(r->ad->CanShowAd());
        }
    }
}

TEST_F(SdkTest, LoadAnswersInTheTickThatReachesTheLatency) {
    AdsSimulator::Configure([](AdsSimulator::Settings& s) { s.latencySeconds = 0.5f; });
    auto r = LoadInterstitial();
    // 0.45 s is 27 frames and the 0.05 s below adds 3, which makes the 30 frames of the 0.5 s
    // latency. The answer must come within the last three.
    Run(0.45f);
    EXPECT_FALSE(r->called);
    Run(0.05f);
    EXPECT_TRUE(r->called);
}

// Fill is switched off while the request is still in flight, yet the ad arrives, because the
// result was chosen at the Load call. Tests can therefore change settings between loads without
// disturbing earlier ones.
TEST_F(SdkTest, OutcomeIsFixedWhenTheRequestLeaves) {
    auto r = LoadInterstitial();
    AdsSimulator::Configure([](AdsSimulator::Settings& s) { s.interstitial.fill = false; });
    Run(0.2f);
    EXPECT_NE(r->ad, nullptr);
}

// ---- full-screen shows ---------------------------------------------------------

TEST_F(SdkTest, RewardedAdEarnsOrClosesEarly) {
    for (bool earn : {true, false}) {
        SCOPED_TRACE(earn ? "earned" : "closed early");
        AdsSimulator::Reset();
        AdsSimulator::Configure([&](AdsSimulator::Settings& s) {
            s.earnReward = earn;
            s.rewardType = "coins";
            s.rewardAmount = 50;
        });
        std::shared_ptr<RewardedInterstitialAd> ad = LoadRewarded();
        ASSERT_NE(ad, nullptr);
        // All handlers append to one list, so the comparison below checks the order of the events
        // as well as their presence.
        std::vector<std::string> seen;
        std::optional<Reward> reward;
        ad->OnAdFullScreenContentOpened += [&] { seen.push_back("opened"); };
        ad->OnAdImpressionRecorded += [&] { seen.push_back("impression"); };
        ad->OnAdPaid += [&](AdValue v) {
            seen.push_back("paid");
            EXPECT_GT(v.value, 0);
        };
        ad->OnAdFullScreenContentClosed += [&] { seen.push_back("closed"); };
        ad->Show([&](Reward r) {
            seen.push_back("reward");
            reward = r;
        });

        // No frame has run since Show, so the ad counts as used and the screen as taken from the
        // call itself, before any event is delivered.
        EXPECT_FALSE(ad->CanShowAd());
        auto onScreen = AdsSimulator::AdOnScreen();
        ASSERT_TRUE(onScreen.has_value());
        EXPECT_EQ(onScreen->kind, AdKind::RewardedInterstitial);
        EXPECT_TRUE(onScreen->rewarded);

        Run(1.0f);
        std::vector<std::string> want = {"opened", "impression", "paid"};
        // Closing early removes only the reward from the sequence. The closed event still comes,
        // so code that resumes the game should hang on that and not on the reward.
        if (earn) want.push_back("reward");
        want.push_back("closed");
        EXPECT_EQ(seen, want);
        EXPECT_EQ(reward.has_value(), earn);
        if (earn) {
            EXPECT_EQ(reward->type, "coins");
            EXPECT_EQ(reward->amount, 50);
        }
        EXPECT_FALSE(AdsSimulator::AdOnScreen().has_value());
        EXPECT_FALSE(ad->CanShowAd()) << "an ad shows once";
    }
}

TEST_F(SdkTest, ShowFailuresReachTheFailedEvent) {
    // A configured show error, a second show of a used ad, and a show while
    // another full-screen ad holds the screen.
    AdsSimulator::Configure([](AdsSimulator::Settings& s) {
        // Only interstitials get the show error, so the rewarded ad can still open. Its 5 s show
        // keeps the screen occupied while the second interstitial tries to show.
        s.interstitial.showError = "Ad failed to show.";
        s.showSeconds = 5.0f;
    });
    auto a = LoadInterstitial("a");
    auto b = LoadInterstitial("b");
    std::shared_ptr<RewardedInterstitialAd> r = LoadRewarded();
    ASSERT_TRUE(a->ad && b->ad && r);

    std::vector<std::string> failures;
    // The casts give both pointers the common base type, which the initializer list needs to
    // deduce one element type. Ownership stays with the two load results.
    for (auto* ad :
         {static_cast<FullScreenAd*>(a->ad.get()), static_cast<FullScreenAd*>(b->ad.get())})
        ad->OnAdFullScreenContentFailed +=
            [&failures](AdError e) { failures.push_back(e.GetMessage()); };
    bool opened = false;
    a->ad->OnAdFullScreenContentOpened += [&] { opened = true; };

    a->ad->Show();
    Run(0.1f);
    EXPECT_EQ(failures, std::vector<std::string>{"Ad failed to show."});
    EXPECT_FALSE(opened);
    // A failed show uses the ad up, even though it never opened. This sets up the "already been
    // shown" failure further down.
    EXPECT_FALSE(a->ad->CanShowAd());

    // With the configured error gone, the next two failures can only come from the used ad and
    // from the busy screen.
    AdsSimulator::Configure([](AdsSimulator::Settings& s) { s.interstitial.showError.clear(); });
    a->ad->Show();
    r->Show([](Reward) {});  // takes the screen
    b->ad->Show();
    Run(0.1f);
    // One failure from the first round plus two from this one. They arrive in the order of the
    // Show calls, and the rewarded ad adds none because its show succeeds.
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[1], "The ad has already been shown.");
    EXPECT_EQ(failures[2], "Another full-screen ad is already showing.");
    EXPECT_TRUE(b->ad->CanShowAd()) << "a show refused for a busy screen leaves the ad usable";
}

TEST_F(SdkTest, ManualCloseWaitsForTheUser) {
    AdsSimulator::Configure([](AdsSimulator::Settings& s) { s.autoClose = false; });
    std::shared_ptr<RewardedInterstitialAd> ad = LoadRewarded();
    ASSERT_NE(ad, nullptr);
    int rewards = 0;
    bool closed = false;
    ad->OnAdFullScreenContentClosed += [&] { closed = true; };
    ad->Show([&](Reward) { ++rewards; });
    // 600 frames pass without a close, so with autoClose off no timer ends the show. The reward
    // and the close have to be triggered by the User calls below.
    Run(10.0f);
    EXPECT_FALSE(closed);
    ASSERT_TRUE(AdsSimulator::AdOnScreen().has_value());

    EXPECT_TRUE(AdsSimulator::UserEarnReward());
    // The call above only accepts the action. The reward callback is delivered by the next frame,
    // so one frame is run before counting.
    Run(kFrame);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(AdsSimulator::AdOnScreen()->rewardEarned);
    EXPECT_FALSE(AdsSimulator::UserEarnReward()) << "one reward per show";

    EXPECT_TRUE(AdsSimulator::UserClose());
    EXPECT_FALSE(closed) << "the close arrives on the SDK's callback path";
    Run(kFrame);
    EXPECT_TRUE(closed);
    EXPECT_EQ(rewards, 1);
    // With the ad closed there is nothing on screen to act on, and the call reports that by
    // returning false.
    EXPECT_FALSE(AdsSimulator::UserClose());
}

TEST_F(SdkTest, AppOpenAdRecordsOrientationAndRequest) {
    AdRequest request = AdRequest::Builder().AddKeyword("game").AddExtra("npa", "1").Build();
    std::shared_ptr<AppOpenAd> ad;
    AppOpenAd::Load(
        "open", AdOrientation::Landscape, request,
        [&](std::shared_ptr<AppOpenAd> a, std::optional<LoadAdError>) { ad = std::move(a); });
    Run(0.2f);
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->kind(), AdKind::AppOpen);
    // The simulator logs each load with its unit, orientation and full request, which lets the
    // test check what was sent and not just what came back.
    auto loads = AdsSimulator::Loads();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].adUnitId, "open");
    EXPECT_EQ(loads[0].orientation, AdOrientation::Landscape);
    EXPECT_EQ(loads[0].request.keywords.count("game"), 1u);
    EXPECT_EQ(loads[0].request.extras.at("npa"), "1");

    // The map keeps the last value per key while the call log keeps every call: three calls on two
    // keys leave two entries, with gdpr.consent ending as false.
    MediationAdapter::SetConsentMetaData("gdpr.consent", true);
    MediationAdapter::SetConsentMetaData("privacy.consent", true);
    MediationAdapter::SetConsentMetaData("gdpr.consent", false);
    EXPECT_EQ(AdsSimulator::ConsentMetaData(),
              (std::map<std::string, bool>{{"gdpr.consent", false}, {"privacy.consent", true}}));
    EXPECT_EQ(AdsSimulator::ConsentMetaDataCalls().size(), 3u);
}

// ---- threads and the executor ----------------------------------------------------

TEST_F(SdkTest, WorkerCallbackReachesTheGameOnlyThroughTheExecutor) {
    AdsSimulator::Configure([](AdsSimulator::Settings& s) {
        s.workerThread = true;
        s.latencySeconds = 0.0f;
    });
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> sdkCalled{false};
    std::atomic<bool> onWorker{false};
    bool gameSawAd = false;  // main-thread state: touched only from the executor
    std::thread::id gameThread;

    InterstitialAd::Load("inter", AdRequest::Builder().Build(),
                         [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError>) {
                             // Checks the thread in two ways: by id against the test's own thread,
                             // and by the scheduler's view of the current thread.
                             onWorker = std::this_thread::get_id() != mainThread &&
                                        SdkScheduler::OnWorkerThread();
                             // The result is copied into the task as a bool, because the ad
                             // parameter is gone by the time the task runs. The other captures
                             // refer to test locals that live until after Drain.
                             MobileAdsEventExecutor::ExecuteInUpdate([&, loaded = ad != nullptr] {
                                 gameSawAd = loaded;
                                 gameThread = std::this_thread::get_id();
                             });
                             // Set last, after the task is queued. Once the main thread reads
                             // true, onWorker is final and the queue already holds its one entry.
                             sdkCalled = true;
                         });
    // Polls in real time for at least 2 s before giving up, so a worker that never answers fails
    // the test instead of hanging it. No frames run here, since the worker delivers on its own.
    for (int i = 0; i < 2000 && !sdkCalled; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(sdkCalled) << "the worker never called back";
    EXPECT_TRUE(onWorker);
    // The SDK has answered, but the game's state is untouched until the main thread drains the
    // queue.
    EXPECT_FALSE(gameSawAd);
    EXPECT_EQ(MobileAdsEventExecutor::PendingCount(), 1u);

    EXPECT_EQ(MobileAdsEventExecutor::Drain(), 1u);
    EXPECT_TRUE(gameSawAd);
    EXPECT_EQ(gameThread, mainThread);
}

TEST_F(SdkTest, ExecutorRunsInOrderAndDefersWhatDrainQueues) {
    std::vector<int> ran;
    MobileAdsEventExecutor::ExecuteInUpdate([&] {
        // Queued from inside a running task, 3 goes behind the batch being drained. This keeps a
        // task that requeues itself from holding Drain in an endless loop.
        ran.push_back(1);
        MobileAdsEventExecutor::ExecuteInUpdate([&] { ran.push_back(3); });
    });
    // The exception must not escape Drain or stop the tasks behind it. It ends up in the debug
    // log, and the task still counts as run.
    MobileAdsEventExecutor::ExecuteInUpdate([&] { throw std::runtime_error("boom"); });
    MobileAdsEventExecutor::ExecuteInUpdate([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    // The batch is the three tasks queued up front: 1, the throwing one and 2. The nested task for
    // 3 runs only in the second Drain.
    EXPECT_EQ(MobileAdsEventExecutor::Drain(), 3u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(Debug::Contains("boom"));
    MobileAdsEventExecutor::Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(SdkTest, InitializeCompletesAfterLatency) {
    std::optional<InitializationStatus> status;
    MobileAds::Initialize([&](InitializationStatus s) { status = s; });
    // The call is counted at once, while the initialized state changes only when the latency has
    // passed and the callback is due.
    EXPECT_EQ(AdsSimulator::InitializeCalls(), 1);
    EXPECT_FALSE(AdsSimulator::isInitialized());
    Run(0.2f);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(AdsSimulator::isInitialized());
    EXPECT_FALSE(status->getAdapterStatusMap().empty());
}

TEST_F(SdkTest, ResetDropsPendingCallbacksAndStopsTheWorker) {
    // Requested before workerThread is switched on, so this load waits on the frame path and the
    // next one on the worker. The reset has to cancel both kinds.
    auto listed = LoadInterstitial();
    AdsSimulator::Configure([](AdsSimulator::Settings& s) {
        s.workerThread = true;
        s.latencySeconds = 0.2f;
    });
    auto threaded = LoadInterstitial();
    AdsSimulator::Reset();
    EXPECT_EQ(SdkScheduler::PendingCount(), 0u);
    Run(0.5f);
    // Frames don't move the worker's clock, so this sleeps in real time, longer than its 200 ms
    // latency. A load that survived the reset would have answered by then.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(listed->called);
    EXPECT_FALSE(threaded->called);
    // The reset also restores default settings and empties the history, so nothing from before it
    // shows up in later checks.
    EXPECT_TRUE(AdsSimulator::GetSettings().interstitial.fill);
    EXPECT_TRUE(AdsSimulator::History().empty());
}

// ---- banners ------------------------------------------------------------------------

TEST_F(SdkTest, BannerLoadFailsWithErrorOrNoFill) {
    struct Case {
        const char* name;
        bool fill;
        std::string error;
        int wantCode;
        std::string wantMessage;
    };
    // Banners report no fill as a failure with its own code and message, whereas a full-screen
    // load answers with no error. A configured error without a set code arrives as an internal
    // error.
    const Case cases[] = {
        {"error", true, "Request timed out.", kErrorCodeInternalError, "Request timed out."},
        {"no fill", false, "", kErrorCodeNoFill, "No fill."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsSimulator::Reset();
        AdsSimulator::Configure([&](AdsSimulator::Settings& s) {
            s.banner.fill = c.fill;
            s.banner.loadError = c.error;
        });
        auto view = std::make_shared<BannerView>("banner", AdSize::Banner, AdPosition::Top);
        bool loaded = false;
        std::optional<LoadAdError> failure;
        view->OnBannerAdLoaded += [&] { loaded = true; };
        view->OnBannerAdLoadFailed += [&](LoadAdError e) { failure = e; };
        view->LoadAd(AdRequest::Builder().Build());
        Run(0.2f);
        EXPECT_FALSE(loaded);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->GetCode(), c.wantCode);
        EXPECT_EQ(failure->GetMessage(), c.wantMessage);
        EXPECT_TRUE(AdsSimulator::VisibleBanners().empty());
    }
}

TEST_F(SdkTest, LoadedBannerShowsUntilHiddenAndIsPlacedOnTheScreen) {
    AdsSimulator::Configure([](AdsSimulator::Settings& s) {
        s.screenWidth = 1280;
        s.screenHeight = 720;
    });
    // The two views differ in both size and anchor, so the coordinates checked below cover
    // horizontal centring as well as the bottom edge.
    auto top = std::make_shared<BannerView>("top", AdSize::Banner, AdPosition::Top);
    auto rect =
        std::make_shared<BannerView>("rect", AdSize::MediumRectangle, AdPosition::BottomLeft);
    int impressions = 0;
    top->OnAdImpressionRecorded += [&] { ++impressions; };
    // Hidden as soon as it loads, before it counts an impression.
    rect->OnBannerAdLoaded += [&] { rect->Hide(); };
    top->LoadAd(AdRequest::Builder().Build());
    rect->LoadAd(AdRequest::Builder().Build());
    Run(0.2f);

    auto visible = AdsSimulator::VisibleBanners();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].adUnitId, "top");
    // A 320 wide banner centred on a 1280 wide screen starts at (1280 - 320) / 2 = 480, and the
    // top anchor puts y at 0.
    EXPECT_EQ(visible[0].x, (1280 - 320) / 2);
    EXPECT_EQ(visible[0].y, 0);
    EXPECT_EQ(impressions, 1);
    EXPECT_EQ(AdsSimulator::Count(AdKind::Banner, AdAction::Impression), 1);

    // A hidden banner keeps its loaded ad: Show brings it back without another LoadAd and without
    // waiting for a frame.
    rect->Show();
    top->Hide();
    visible = AdsSimulator::VisibleBanners();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].adUnitId, "rect");
    EXPECT_EQ(visible[0].x, 0);
    // The origin is the top left corner, so a 250 high banner at the bottom of a 720 high screen
    // sits at y = 470.
    EXPECT_EQ(visible[0].y, 720 - 250);
}

// Destroy comes while the load is still pending, so the loaded event must never fire. A later Show
// must not bring the banner back either.
TEST_F(SdkTest, DestroyedBannerGetsNoLateEvents) {
    auto view = std::make_shared<BannerView>("banner", AdSize::Banner, AdPosition::Top);
    bool loaded = false;
    view->OnBannerAdLoaded += [&] { loaded = true; };
    view->LoadAd(AdRequest::Builder().Build());
    view->Destroy();
    view->Show();
    Run(0.2f);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(AdsSimulator::VisibleBanners().empty());
}

// ---- options -------------------------------------------------------------------------

TEST_F(SdkTest, CommandLineOptionsSetTheSwitches) {
    // Covers the accepted forms: a separate value, a value after an equals sign, and bare
    // switches. Options that aren't recognised come back with their values in the original order,
    // for the caller to parse.
    std::vector<std::string> rest = SdkSimulators::ApplyArgs(
        {"--ads-no-fill", "interstitial", "--level", "3", "--ads-load-error=banner:Timeout",
         "--ads-worker-thread", "--ads-close-early", "--consent-status", "notrequired",
         "--review-request-error", "playstorenotfound", "--analytics-deps", "other",
         "--no-haptics"});
    EXPECT_EQ(rest, (std::vector<std::string>{"--level", "3"}));
    const AdsSimulator::Settings s = AdsSimulator::GetSettings();
    EXPECT_FALSE(s.interstitial.fill);
    EXPECT_TRUE(s.rewardedInterstitial.fill);
    // The value splits at the colon into the ad kind and the error text, so only banners get the
    // Timeout error.
    EXPECT_EQ(s.banner.loadError, "Timeout");
    EXPECT_TRUE(s.workerThread);
    EXPECT_FALSE(s.earnReward);
    EXPECT_EQ(ConsentSimulator::settings.statusOnUpdate, ConsentStatus::NotRequired);
    EXPECT_EQ(ReviewSimulator::settings.requestError, ReviewErrorCode::PlayStoreNotFound);
    EXPECT_EQ(AnalyticsApp::settings.status, DependencyStatus::UnavailableOther);
    EXPECT_FALSE(Haptics::supported);

    // ApplyOption takes the name with or without the leading dashes, and "all" applies no fill to
    // app open ads too, which the interstitial option above did not name.
    EXPECT_TRUE(SdkSimulators::ApplyOption("ads-no-fill", "all"));
    EXPECT_FALSE(AdsSimulator::GetSettings().appOpen.fill);
    EXPECT_TRUE(SdkSimulators::ApplyOption("--ads-screen", "800x480"));
    EXPECT_EQ(AdsSimulator::GetSettings().screenWidth, 800);
    // Each pair must be refused: an unknown ad kind, a negative latency, a screen size without a
    // height, an unknown status and an unknown option name.
    for (auto [name, value] :
         std::vector<std::pair<const char*, const char*>>{{"ads-no-fill", "video"},
                                                          {"ads-latency", "-1"},
                                                          {"ads-screen", "800"},
                                                          {"consent-status", "maybe"},
                                                          {"unknown-option", "1"}}) {
        EXPECT_FALSE(SdkSimulators::ApplyOption(name, value)) << name << " " << value;
    }
}

// ---- consent ---------------------------------------------------------------------------

TEST_F(SdkTest, ConsentFlowShowsFormAndObtainsConsent) {
    ConsentRequestParameters request;
    request.consentDebugSettings = ConsentDebugSettings{DebugGeography::EEA, {"TEST-DEVICE"}};
    // The outer optional tells whether the callback ran, the inner one whether it carried an
    // error. Success is thus a set outer value holding an empty inner one.
    std::optional<std::optional<FormError>> updated;
    ConsentInformation::Update(request, [&](std::optional<FormError> e) { updated = e; });
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
    Run(0.2f);
    ASSERT_TRUE(updated.has_value());
    EXPECT_FALSE(updated->has_value());
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
    EXPECT_TRUE(ConsentInformation::IsConsentFormAvailable());
    // Required means the user still has to answer, so ads stay blocked although the update itself
    // succeeded and a form is available.
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
    EXPECT_EQ(ConsentSimulator::LastRequest()->consentDebugSettings->debugGeography,
              DebugGeography::EEA);

    std::shared_ptr<ConsentForm> form;
    ConsentForm::Load(
        [&](std::shared_ptr<ConsentForm> f, std::optional<FormError>) { form = std::move(f); });
    Run(0.2f);
    ASSERT_NE(form, nullptr);
    std::optional<std::optional<FormError>> dismissed;
    form->Show([&](std::optional<FormError> e) { dismissed = e; });
    EXPECT_EQ(ConsentSimulator::FormOnScreen(), form);
    Run(1.0f);
    ASSERT_TRUE(dismissed.has_value());
    EXPECT_FALSE(dismissed->has_value());
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(ConsentInformation::CanRequestAds());

    // A second update keeps the answer; the used form cannot be shown again.
    ConsentInformation::Update(request, [](std::optional<FormError>) {});
    // A single optional is enough here, because the second show must produce an error and an empty
    // value already means failure of the test.
    std::optional<FormError> again;
    form->Show([&](std::optional<FormError> e) { again = e; });
    Run(0.2f);
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->errorCode, kFormErrorAlreadyUsed);
}

TEST_F(SdkTest, ConsentErrorsReachTheirCallbacks) {
    ConsentSimulator::settings.updateError = "Network unavailable.";
    std::optional<FormError> updateError;
    // A failed update leaves the status Unknown and no form available. The loads below depend on
    // that state.
    ConsentInformation::Update({}, [&](std::optional<FormError> e) { updateError = e; });
    Run(0.2f);
    ASSERT_TRUE(updateError.has_value());
    EXPECT_EQ(updateError->message, "Network unavailable.");
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(ConsentInformation::IsConsentFormAvailable());

    // Without a form from the update, a load fails; with a load error, too.
    for (const std::string& loadError : {std::string(), std::string("Form load failed.")}) {
        ConsentSimulator::settings.loadError = loadError;
        std::optional<FormError> error;
        // Starts as true so that false afterwards proves the callback ran and passed a null form.
        bool gotForm = true;
        ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::optional<FormError> e) {
            gotForm = f != nullptr;
            error = e;
        });
        Run(0.2f);
        EXPECT_FALSE(gotForm);
        ASSERT_TRUE(error.has_value());
        if (!loadError.empty()) {
            EXPECT_EQ(error->message, loadError);
        }
    }
}

TEST_F(SdkTest, ConsentFormWaitsForTheUserWhenNotDismissedAutomatically) {
    ConsentSimulator::settings.autoDismiss = false;
    ConsentInformation::Update({}, [](std::optional<FormError>) {});
    Run(0.2f);
    std::shared_ptr<ConsentForm> form;
    ConsentForm::Load(
        [&](std::shared_ptr<ConsentForm> f, std::optional<FormError>) { form = std::move(f); });
    Run(0.2f);
    ASSERT_NE(form, nullptr);
    bool dismissed = false;
    form->Show([&](std::optional<FormError>) { dismissed = true; });
    Run(5.0f);
    EXPECT_FALSE(dismissed);
    // The dismissal reaches the callback inside this call, with no frame in between, unlike
    // UserClose for ads. The status passed in becomes the consent status, so a user can leave the
    // form with consent still Required.
    EXPECT_TRUE(ConsentSimulator::UserDismiss(ConsentStatus::Required));
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
    EXPECT_EQ(ConsentSimulator::FormOnScreen(), nullptr);
}

// ---- review, analytics check, haptics ------------------------------------------------

TEST_F(SdkTest, ReviewFlowRequestsAndLaunches) {
    ReviewManager manager;
    auto request = manager.RequestReviewFlow();
    EXPECT_FALSE(request->isDone());
    Run(0.2f);
    ASSERT_TRUE(request->isDone());
    ASSERT_EQ(request->error(), ReviewErrorCode::NoError);

    auto launch = manager.LaunchReviewFlow(request->GetResult());
    // Both launches use the same review info. The first one consumes it, so the second finishes
    // with InvalidRequest and the card count stays at 1.
    auto reused = manager.LaunchReviewFlow(request->GetResult());
    Run(0.2f);
    ASSERT_TRUE(launch->isDone() && reused->isDone());
    EXPECT_EQ(launch->error(), ReviewErrorCode::NoError);
    EXPECT_EQ(reused->error(), ReviewErrorCode::InvalidRequest) << "an info launches once";
    EXPECT_EQ(ReviewSimulator::CardsShown(), 1);
}

TEST_F(SdkTest, ReviewErrorsAreReportedByName) {
    ReviewSimulator::settings.requestError = ReviewErrorCode::PlayStoreNotFound;
    ReviewManager manager;
    auto request = manager.RequestReviewFlow();
    Run(0.2f);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(ReviewErrorCodeName(request->error()), "PlayStoreNotFound");

    // The request must succeed this time, since a launch needs its result. Only the launch is set
    // to fail.
    ReviewSimulator::settings.requestError = ReviewErrorCode::NoError;
    ReviewSimulator::settings.launchError = ReviewErrorCode::ErrorUnknown;
    request = manager.RequestReviewFlow();
    Run(0.2f);
    auto launch = manager.LaunchReviewFlow(request->GetResult());
    Run(0.2f);
    EXPECT_EQ(launch->error(), ReviewErrorCode::ErrorUnknown);
    // A failed launch shows no card, so the count separates real displays from attempts.
    EXPECT_EQ(ReviewSimulator::CardsShown(), 0);
}

TEST_F(SdkTest, AnalyticsDependencyCheckReportsTheSetStatus) {
    for (DependencyStatus want :
         {DependencyStatus::Available, DependencyStatus::UnavailableOther}) {
        AnalyticsApp::settings.status = want;
        std::optional<DependencyStatus> got;
        AnalyticsApp::CheckAndFixDependenciesAsync([&](DependencyStatus s) { got = s; });
        // The status is never reported inside the call, so callers must wait for the callback
        // before using analytics.
        EXPECT_FALSE(got.has_value());
        Run(0.2f);
        EXPECT_EQ(got, want);
    }
    EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavailableOther), "UnavailableOther");
}

TEST_F(SdkTest, HapticsAreRecordedOnlyWhereSupported) {
    Haptics::Success();
    Haptics::SoftImpact();
    Haptics::Vibrate();
    EXPECT_EQ(Haptics::Played(),
              (std::vector<HapticType>{HapticType::Success, HapticType::SoftImpact,
                                       HapticType::Vibrate}));
    // Unsupported haptics are dropped without being recorded, so the list stays at the three
    // entries played before.
    Haptics::supported = false;
    Haptics::HeavyImpact();
    EXPECT_EQ(Haptics::Played().size(), 3u);
}

}  // namespace
}  // namespace platform::sdk
