/*
 * Runs AdsCallerManager against a simulated ad SDK and checks what it loads, shows, stores and
 * pays out. A test sets fill, errors or timing in AdsSimulator, adds the manager to an object and
 * advances the engine, then reads the simulator's records, PlayerPrefs, the log and RewardFlags.
 * Settings meant for the start-up loads have to be in place before the manager's first frames. The
 * rewarded tests ask for the ad first and set the reward flag afterwards, and the payout comes in
 * a later frame. The scene tests write small JSON scenes to a temporary folder to check that one
 * manager lives on across scenes.
 */
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ServicesFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/AdsSimulator.h"
#include "platform/sdk/SdkScheduler.h"
#include "services/AdsCallerManager.h"
#include "services/RewardFlags.h"

using namespace platform;
using sdk::AdAction;
using sdk::AdKind;
using sdk::AdsSimulator;

namespace {

class AdsCallerManagerTest : public ServicesFixture {
protected:
    // A manager in the first scene, initialised, with its first ads loaded.
    static AdsCallerManager* StartManager() {
        auto* ads = GameObject::New("AdsManager")->AddComponent<AdsCallerManager>();
        // One second of frames is enough for initialisation and for the first loads to be
        // answered. Whatever a test wants those loads to do must be configured before this call.
        Engine::Advance(1.0f);
        return ads;
    }
    static int Count(AdKind kind, AdAction action) { return AdsSimulator::Count(kind, action); }
    // Affects requests sent after the call; the outcome of one already under way is fixed.
    static void SetFill(AdKind kind, bool fill) {
        AdsSimulator::Configure([&](AdsSimulator::Settings& s) { s.For(kind).fill = fill; });
    }
};

// A reward flag outlives a request that found no ad. When a later request earns a reward, each
// flag still set is paid, whichever screen asked.
TEST_F(AdsCallerManagerTest, DoubleRewardThatFoundNoAdPaysOnTheNextEarnedRewardOfAnyScreen) {
    SetFill(AdKind::RewardedInterstitial, false);
    AdsCallerManager* ads = StartManager();
    ASSERT_EQ(AdsCallerManager::Instance(), ads);

    // The level's double-reward button, while no rewarded ad is available.
    ads->RewardedAdShowMultiple();
    RewardFlags::isDoubleReward = true;
    // The call itself stores 2 when it has no ad to show; an earned reward turns the value into 1
    // further down.
    EXPECT_EQ(PlayerPrefs::GetInt("RewardWacthed"), 2);
    Engine::Advance(1.0f);
    EXPECT_TRUE(RewardFlags::isDoubleReward) << "nothing was earned";
    EXPECT_FALSE(PlayerPrefs::HasKey("rewardWatched1"));
    EXPECT_EQ(Count(AdKind::RewardedInterstitial, AdAction::ShowRequested), 0);
    // One load comes from start-up and one from the failed show call. Neither is filled, so there
    // is still no ad after the second.
    EXPECT_EQ(Count(AdKind::RewardedInterstitial, AdAction::LoadRequested), 2)
        << "the failed request asks for a new ad";

    // Later an ad is loaded, and the skip button of another screen gets it.
    SetFill(AdKind::RewardedInterstitial, true);
    // A load is asked for directly here, because filling the simulator again does not bring an ad
    // by itself. The half second lets it arrive.
    ads->RequestAndLoadRewardedInterstitialAd();
    Engine::Advance(0.5f);
    AdsCallerManager::Instance()->RewardedAdShowMultiple();
    RewardFlags::isSkipLevel = true;
    Engine::Advance(1.0f);

    EXPECT_EQ(PlayerPrefs::GetInt("RewardWacthed"), 1);
    // One earned reward writes two keys: one for the flag left over from the first request and one
    // for the flag just set. Both flags are then cleared, so neither is paid twice.
    EXPECT_EQ(PlayerPrefs::GetInt("rewardWatched1"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("rewardWatched3"), 1);
    EXPECT_FALSE(RewardFlags::isDoubleReward);
    EXPECT_FALSE(RewardFlags::isSkipLevel);
    // These keys belong to reward flags that stayed unset, so the payout must not even create
    // them.
    for (const char* key : {"rewardWatched", "rewardWatched2", "OTD_2XRewarded", "OTD_Skipped"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key << " was not asked for";
    ASSERT_TRUE(ads->rewardedInterstitialAd);
    EXPECT_TRUE(ads->rewardedInterstitialAd->CanShowAd()) << "the next ad is loaded";
}

// An ad is loaded in both cases, so it is the state at the moment of the request that stops the
// show. The caller gets the same 2 as when no ad is available.
TEST_F(AdsCallerManagerTest, RewardedRequestWithoutAdsStoresTwoAndKeepsTheBool) {
    struct Case {
        const char* name;
        std::function<void()> condition;
    };
    const Case cases[] = {
        {"offline",
         [] { DeviceProfile::internetReachability = NetworkReachability::NotReachable; }},
        {"rewarded ads off", [] { PlayerPrefs::SetInt("LowerDvc", 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both conditions outlast a case, one in the device profile and one in PlayerPrefs, so
        // each case starts from a clean state.
        Clean();
        AdsCallerManager* ads = StartManager();
        ASSERT_TRUE(ads->rewardedInterstitialAd) << "an ad is loaded and would be shown";
        c.condition();
        ads->RewardedAdShowMultiple();
        RewardFlags::isOTM2X = true;
        Engine::Advance(1.0f);
        EXPECT_EQ(PlayerPrefs::GetInt("RewardWacthed"), 2);
        EXPECT_EQ(Count(AdKind::RewardedInterstitial, AdAction::ShowRequested), 0);
        // The flag stays pending, as nothing was earned, and its key is not written.
        EXPECT_TRUE(RewardFlags::isOTM2X);
        EXPECT_FALSE(PlayerPrefs::HasKey("OTD_2XRewarded"));
    }
}

// A failed show must neither pay nor drop the reward. The flag waits through two unsuccessful
// requests and is paid by the third.
TEST_F(AdsCallerManagerTest, RewardedAdThatFailedToShowIsReplacedOnTheNextRequest) {
    AdsSimulator::Configure(
        [](AdsSimulator::Settings& s) { s.rewardedInterstitial.showError = "Ad failed to show."; });
    AdsCallerManager* ads = StartManager();
    ads->RewardedAdShowMultiple();
    RewardFlags::isFreeRewind = true;
    Engine::Advance(0.5f);
    EXPECT_TRUE(
        Debug::Contains("Rewarded interstitial ad failed to show with error: Ad failed to show."));
    EXPECT_TRUE(RewardFlags::isFreeRewind);

    // The used-up ad never closes, so nothing reloads it; the next request does.
    AdsSimulator::Configure(
        [](AdsSimulator::Settings& s) { s.rewardedInterstitial.showError.clear(); });
    ads->RewardedAdShowMultiple();
    // The value is 2 again because the used-up ad cannot be shown and this call just starts a
    // load. Half a second later the third request finds the new ad and pays the pending flag.
    EXPECT_EQ(PlayerPrefs::GetInt("RewardWacthed"), 2);
    Engine::Advance(0.5f);
    ads->RewardedAdShowMultiple();
    Engine::Advance(1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("rewardWatched2"), 1);
    EXPECT_FALSE(RewardFlags::isFreeRewind);
}

// The SDK's worker thread earns the reward; the store and the flags change
// only when the main thread runs the executor's queue.
TEST_F(AdsCallerManagerTest, RewardFromTheSdkThreadIsPaidOnTheMainThread) {
    AdsSimulator::Configure([](AdsSimulator::Settings& s) {
        // Callbacks now come from a second thread in real time. Load and show take 10 ms each,
        // which leaves plenty of room within the five-second deadline below.
        s.workerThread = true;
        s.latencySeconds = 0.01f;
        s.showSeconds = 0.01f;
    });
    auto* ads = GameObject::New("AdsManager")->AddComponent<AdsCallerManager>();
    // One deadline is shared by both waits in this test, so together they cannot run much longer
    // than five seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The sleep gives the worker thread real time to act, and the frame then runs what it queued
    // for the main thread. The condition is tested once more on return, so success in the last
    // step still counts.
    auto stepUntil = [&](const std::function<bool()>& done) {
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Engine::Frame(1.0f / 60.0f);
        }
        return done();
    };
    ASSERT_TRUE(stepUntil([&] { return ads->rewardedInterstitialAd != nullptr; }));

    ads->RewardedAdShowMultiple();
    RewardFlags::isFreeCash = true;
    // The SDK's clock alone, without the frame that runs the executor's queue.
    while (Count(AdKind::RewardedInterstitial, AdAction::Closed) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        sdk::SdkScheduler::Tick(1.0f / 60.0f);
    // The reward is already earned on the SDK's side, yet the store and the flag must look
    // untouched, because no frame has run since the request.
    ASSERT_EQ(Count(AdKind::RewardedInterstitial, AdAction::RewardEarned), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("rewardWatched"));
    EXPECT_TRUE(RewardFlags::isFreeCash);
    // A single frame is enough to run the queued payout.
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("rewardWatched"), 1);
    EXPECT_FALSE(RewardFlags::isFreeCash);
}

// An unfilled request and a request with an error are different outcomes: the first stores 0 in
// AdScreenShow, the second leaves the key alone. Only a filled one stores 1 and can be shown.
TEST_F(AdsCallerManagerTest, InterstitialLoadOutcomesAndShow) {
    struct Case {
        const char* name;
        bool fill;
        std::string loadError;
        const char* logLine;
        int adScreenShow;  // -1: not written
        bool shows;
    };
    const Case cases[] = {
        {"filled", true, "", "Interstitial ad loaded.", 1, true},
        {"no fill", false, "", "Interstitial ad failed to load.", 0, false},
        {"error", true, "Network error.",
         "Interstitial ad failed to load with error: Network error.", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        AdsSimulator::Configure([&](AdsSimulator::Settings& s) {
            s.interstitial.fill = c.fill;
            s.interstitial.loadError = c.loadError;
        });
        AdsCallerManager* ads = StartManager();
        EXPECT_TRUE(Debug::Contains(c.logLine));
        // The default of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt("AdScreenShow", -1), c.adScreenShow);
        EXPECT_EQ(ads->ShowInterstitial(), c.shows);
        // The rest follows an ad through its show, which the two failed loads do not have.
        if (!c.shows) continue;
        EXPECT_FALSE(ads->ShowInterstitial()) << "a shown ad cannot be shown again";
        // One second covers opening, the paid event and closing. Closing does not start a load
        // here, so the count of requests is still 1 afterwards.
        Engine::Advance(1.0f);
        EXPECT_TRUE(Debug::Contains("Interstitial ad opening."));
        EXPECT_TRUE(
            Debug::Contains("Interstitial ad received a paid event. (currency: USD, value: 1500"));
        EXPECT_TRUE(Debug::Contains("Interstitial ad closed."));
        EXPECT_EQ(Count(AdKind::Interstitial, AdAction::LoadRequested), 1);
        // Together with the second above this is 5.5 s after the show: past the 5 s delay, with
        // half a second left for the new ad to arrive.
        Engine::Advance(4.5f);
        EXPECT_EQ(Count(AdKind::Interstitial, AdAction::LoadRequested), 2)
            << "a new interstitial is asked for 5 s after the show";
        EXPECT_TRUE(ads->ShowInterstitial());
    }
}

TEST_F(AdsCallerManagerTest, BannersShowOnlyWhenAskedFor) {
    AdsCallerManager* ads = StartManager();
    // Returns the unit ids of the banners on screen. With two of them up, the test checks just the
    // number, so it does not depend on their order.
    auto visible = [] {
        std::vector<std::string> ids;
        for (const auto& b : AdsSimulator::VisibleBanners()) ids.push_back(b.adUnitId);
        return ids;
    };
    using Ids = std::vector<std::string>;
    const std::string top = ads->AdmobBannerAdId, rect = ads->AdmobRectangleBannerAdId;
    EXPECT_EQ(visible(), Ids{}) << "loaded banners stay hidden";
    // A banner that loads hidden must not count as seen.
    EXPECT_EQ(Count(AdKind::Banner, AdAction::Impression), 0);
    // A counter of 2 goes with a loaded banner; the test of failed banners below expects 0 for one
    // that never loaded.
    EXPECT_EQ(AdsCallerManager::BannerAdCounter, 2);
    EXPECT_EQ(AdsCallerManager::BannerAdCounter_2, 2);

    ads->ShowBanner();
    EXPECT_EQ(visible(), Ids{top});
    ads->ShowBanner_2();
    EXPECT_EQ(visible().size(), 2u);
    ads->HideBanner();
    EXPECT_EQ(visible(), Ids{rect});
    ads->HideBanner_2();
    EXPECT_EQ(visible(), Ids{});
    EXPECT_EQ(AdsCallerManager::SmallBannerAdCounter_3, 2);
    ads->ShowSmallBanner();
    EXPECT_EQ(visible(), Ids{ads->AdmobSmallBannerAdId});
    ads->HideSamllBanner();
    EXPECT_EQ(visible(), Ids{});

    // All three banners are loaded and hidden by now, so the missing connection is the one thing
    // that keeps them off the screen.
    DeviceProfile::internetReachability = NetworkReachability::NotReachable;
    ads->ShowBanner();
    ads->ShowBanner_2();
    ads->ShowSmallBanner();
    EXPECT_EQ(visible(), Ids{}) << "no banner display without internet";
}

// The first `failures` loads of each banner fail (a request's outcome is
// fixed when it leaves); every banner is tried again after its first two
// failures only.
TEST_F(AdsCallerManagerTest, FailedBannerIsTriedTwiceMoreThenStaysAwayForTheRun) {
    // Attempts are the failures plus one successful load, but at most three: 1 failure gives 2
    // attempts, 2 give 3, and 3 also give 3, with no banner at the end.
    struct Case {
        int failures;
        int attempts;
        bool loaded;
    };
    // Counts by unit id, because the three banners share one ad kind and a count by kind would mix
    // them.
    auto attemptsOf = [](const std::string& id) {
        int n = 0;
        for (const auto& load : AdsSimulator::Loads()) n += load.adUnitId == id;
        return n;
    };
    for (const Case c : {Case{1, 2, true}, Case{2, 3, true}, Case{3, 3, false}}) {
        SCOPED_TRACE(c.failures);
        Clean();
        AdsSimulator::Configure([](AdsSimulator::Settings& s) { s.banner.loadError = "Timeout."; });
        auto* ads = GameObject::New("AdsManager")->AddComponent<AdsCallerManager>();
        // Steps until the wanted number of failing requests has left. With failures = 2, the error
        // is cleared after the second request, so both still fail and the third succeeds. The
        // first banner stands for all three, which the counters below confirm. The cap is 120
        // frames, or 2 s.
        for (int f = 0; f < 120 && attemptsOf(ads->AdmobBannerAdId) < c.failures; ++f)
            Engine::Frame(1.0f / 60.0f);
        AdsSimulator::Configure([](AdsSimulator::Settings& s) { s.banner.loadError.clear(); });
        Engine::Advance(2.0f);

        // These fields count the failed loads of each banner and keep their value after a load
        // succeeds.
        EXPECT_EQ(ads->Bannercounter_1, c.failures);
        EXPECT_EQ(ads->Bannercounter_2, c.failures);
        EXPECT_EQ(ads->Bannercounter_3, c.failures);
        const int state = c.loaded ? 2 : 0;
        EXPECT_EQ(AdsCallerManager::BannerAdCounter, state);
        EXPECT_EQ(AdsCallerManager::BannerAdCounter_2, state);
        EXPECT_EQ(AdsCallerManager::SmallBannerAdCounter_3, state);
        for (const std::string& id :
             {ads->AdmobBannerAdId, ads->AdmobRectangleBannerAdId, ads->AdmobSmallBannerAdId})
            EXPECT_EQ(attemptsOf(id), c.attempts) << id;
        EXPECT_TRUE(Debug::Contains("Banner ad failed to load with error: Timeout."));
        ads->ShowBanner();
        ads->ShowBanner_2();
        ads->ShowSmallBanner();
        // Showing a banner that has used up its attempts neither displays it nor starts another
        // load in time to matter here.
        EXPECT_EQ(AdsSimulator::VisibleBanners().size(), c.loaded ? 3u : 0u);
    }
}

// Compares the complete list of start-up requests, so a wrong order, an extra load or a missing
// one fails.
TEST_F(AdsCallerManagerTest, StartUpLoadsEachKindInItsOrder) {
    struct Case {
        const char* name;
        bool useBanner;
        bool use2nd;
        int lowerDvc;
        std::vector<std::string> loads;
    };
    const std::string rewarded = "test-android-rewarded-interstitial",
                      banner = "test-android-banner", rect = "test-android-rectangle-banner",
                      small = "test-android-small-banner",
                      interstitial = "test-android-interstitial", appOpen = "test-android-app-open";
    // With LowerDvc at 1 the rewarded ad drops out. Without UseBanner all three banners go, even
    // though the rectangle one is switched on.
    const Case cases[] = {
        {"everything", true, true, 0, {rewarded, banner, rect, small, interstitial, appOpen}},
        {"no rewarded ads", true, true, 1, {banner, rect, small, interstitial, appOpen}},
        {"no rectangle banner", true, false, 0, {rewarded, banner, small, interstitial, appOpen}},
        {"no banners", false, true, 0, {rewarded, interstitial, appOpen}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        PlayerPrefs::SetInt("LowerDvc", c.lowerDvc);
        // StartManager is not used here, because the two banner switches must be set before the
        // first frame runs.
        auto* ads = GameObject::New("AdsManager")->AddComponent<AdsCallerManager>();
        ads->UseBanner = c.useBanner;
        ads->Use2ndBannerBool = c.use2nd;
        // Stops at the first frame that has any load. No frame runs between this and the
        // comparison, so all the kinds must be requested within that one frame.
        for (int f = 0; f < 60 && AdsSimulator::Loads().empty(); ++f) Engine::Frame(1.0f / 60.0f);
        EXPECT_EQ(AdsSimulator::InitializeCalls(), 1);
        EXPECT_EQ(ads->statusText, "Initialization complete.");
        std::vector<std::string> loads;
        for (const auto& load : AdsSimulator::Loads()) loads.push_back(load.adUnitId);
        EXPECT_EQ(loads, c.loads);
    }
}

TEST_F(AdsCallerManagerTest, AppOpenAdGoesStaleAfterFourHours) {
    using std::chrono::hours;
    using std::chrono::minutes;
    AdsCallerManager* ads = StartManager();
    EXPECT_TRUE(Debug::Contains("App Open ad loaded. Please background the app and return."));
    // The app open ad is the last of the start-up loads, so back() is its request.
    ASSERT_EQ(AdsSimulator::Loads().back().kind, AdKind::AppOpen);
    EXPECT_EQ(AdsSimulator::Loads().back().orientation, sdk::AdOrientation::Landscape);

    // Still fresh a minute before the time-out: it is shown, and while it is
    // up nothing else happens.
    DeviceProfile::clockAhead = hours(4) - minutes(1);
    ASSERT_TRUE(ads->IsAppOpenAdAvailable());
    ads->ShowAppOpenAd();
    Engine::Frame(1.0f / 60.0f);
    ASSERT_TRUE(AdsSimulator::AdOnScreen());
    EXPECT_EQ(AdsSimulator::AdOnScreen()->kind, AdKind::AppOpen);
    // The ad is on screen after the first frame; after this second one the manager has also
    // handled its opening and set the flag.
    Engine::Frame(1.0f / 60.0f);
    EXPECT_TRUE(ads->isShowingAppOpenAd);
    EXPECT_TRUE(Debug::Contains("App open ad opened."));
    // Asking again while the ad is up must do nothing. The counts below prove it: still one load
    // and one show request.
    ads->ShowAppOpenAd();
    Engine::Advance(1.0f);
    EXPECT_TRUE(Debug::Contains("App open ad closed."));
    EXPECT_FALSE(ads->isShowingAppOpenAd);
    EXPECT_EQ(Count(AdKind::AppOpen, AdAction::LoadRequested), 1);
    EXPECT_EQ(Count(AdKind::AppOpen, AdAction::ShowRequested), 1);

    // A used ad, and then a stale one, are replaced by a new load instead.
    ads->ShowAppOpenAd();
    // The used ad could not be shown, so the call before this started a load, and half a second is
    // enough for it to finish.
    Engine::Advance(0.5f);
    EXPECT_EQ(Count(AdKind::AppOpen, AdAction::LoadRequested), 2);
    ASSERT_TRUE(ads->IsAppOpenAdAvailable());
    // The clock was already 3 h 59 min ahead when the second ad loaded, so this makes 8 h in total
    // but leaves that ad about 4 h 1 min old, just past the limit.
    DeviceProfile::clockAhead += hours(4) + minutes(1);
    EXPECT_FALSE(ads->IsAppOpenAdAvailable());
    ads->ShowAppOpenAd();
    Engine::Advance(0.5f);
    EXPECT_EQ(Count(AdKind::AppOpen, AdAction::ShowRequested), 1) << "the stale ad is not shown";
    EXPECT_EQ(Count(AdKind::AppOpen, AdAction::LoadRequested), 3);
    // The clock is still 8 h ahead, so the age must be measured from the time of the newest load
    // and not from start-up.
    EXPECT_TRUE(ads->IsAppOpenAdAvailable()) << "the fresh ad counts from its own load";
}

// ---- one manager across scenes ----------------------------------------------------

// Asks for the manager from its own Awake, as an early screen would.
class InstanceCaller : public MonoBehaviour {
public:
    void Awake() override { seen = AdsCallerManager::Instance(); }
    AdsCallerManager* seen = nullptr;
};

// Gives each test a content folder of its own, to which WriteScene adds scenes and from which
// SceneManager loads them.
class AdsCallerManagerScenesTest : public AdsCallerManagerTest {
protected:
    void SetUp() override {
        AdsCallerManagerTest::SetUp();
        // The scene JSON names components by type, so the test's own component has to be
        // registered before a scene uses it.
        TypeRegistry::Register<InstanceCaller>("InstanceCaller");
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("carpark_services_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "scenes");
        SetContentRoot(dir_.string());
    }
    void TearDown() override {
        AdsCallerManagerTest::TearDown();
        // The content root is reset before the folder it points to is deleted.
        SetContentRoot("");
        std::filesystem::remove_all(dir_);
    }
    // Takes the scene's objects as JSON text without the outer brackets.
    void WriteScene(const std::string& name, int index, const std::string& objects) {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the build table refers to it.
        std::ofstream(dir_ / "scenes" / (name + ".json")) << R"({"objects": [)" + objects + "]}";
        table_.push_back({index, name, "scenes/" + name + ".json"});
        // The whole table is set again with each scene, so the ones written earlier can still be
        // loaded.
        SceneManager::SetBuildTable(table_);
    }
    std::filesystem::path dir_;
    std::vector<BuildEntry> table_;
};

// The two scenes give their managers different ids, so it is possible to tell which one is in
// charge. The first must survive the change of scene with its loaded ad.
TEST_F(AdsCallerManagerScenesTest, SecondManagerOfALaterSceneDestroysItself) {
    WriteScene("First", 0, R"({"name": "Ads", "components": [{"type": "AdsCallerManager",
        "Android_AdmobIntestritialAdId": "first-interstitial"}]})");
    WriteScene("Second", 1, R"({"name": "Ads", "components": [{"type": "AdsCallerManager",
        "Android_AdmobIntestritialAdId": "second-interstitial"}]})");
    ASSERT_NE(SceneManager::LoadSceneNow("First"), nullptr);
    AdsCallerManager* first = AdsCallerManager::Instance();
    ASSERT_NE(first, nullptr);
    // The scene sets just the Android_ field, so a match here means the manager has copied it into
    // the field it uses.
    EXPECT_EQ(first->AdmobIntestritialAdId, "first-interstitial") << "the Android ids are in use";
    Engine::Advance(1.0f);

    SceneManager::LoadScene("Second");
    // The scene change and the removal of the second manager take frames to complete, so the
    // checks wait for them.
    Engine::Advance(0.5f);
    EXPECT_EQ(AdsCallerManager::Instance(), first);
    const auto managers = GameObject::FindObjectsOfType<AdsCallerManager>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], first);
    EXPECT_EQ(AdsSimulator::InitializeCalls(), 1) << "the copy never initialises the SDK";
    EXPECT_TRUE(first->ShowInterstitial()) << "the first manager's ad is still loaded";
}

TEST_F(AdsCallerManagerScenesTest, InstanceAskedBeforeTheManagerWokeRegistersItForGood) {
    // Caller stands before Ads under the same parent, so its Awake runs first and asks for a
    // manager that has not woken yet.
    WriteScene("First", 0, R"({"name": "Services", "children": [
        {"name": "Caller", "components": [{"type": "InstanceCaller"}]},
        {"name": "Ads", "components": [{"type": "AdsCallerManager"}]}]})");
    ASSERT_NE(SceneManager::LoadSceneNow("First"), nullptr);
    Engine::Advance(1.0f);
    auto* caller = GameObject::Find("Services/Caller")->GetComponent<InstanceCaller>();
    ASSERT_NE(caller->seen, nullptr) << "found in the scene before its own Awake";
    EXPECT_EQ(AdsCallerManager::Instance(), caller->seen);
    // A manager that finds an instance already registered destroys itself. Here that instance is
    // the manager itself, which must not count as a second copy.
    EXPECT_NE(GameObject::Find("Services/Ads"), nullptr) << "its own Awake kept it";
    EXPECT_EQ(AdsSimulator::InitializeCalls(), 1);
}

}  // namespace
