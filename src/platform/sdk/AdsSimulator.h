// Switches and records of the simulated mobile ads SDK (MobileAds, BannerView,
// InterstitialAd, RewardedInterstitialAd, AppOpenAd, MediationAdapter).
//
// Tests and the command line decide per ad kind whether loads fill, fail with an
// error, and whether shows fail; how long the SDK takes; whether callbacks come
// from a worker thread (as the real SDK's do) or, by default, from the
// deterministic list that SdkScheduler::Tick advances; and what the user does
// with a shown full-screen ad. Everything the game asked for is recorded.
//
// A shown full-screen ad takes the screen: it opens (opened, impression, paid
// events), and headless it closes itself after showSeconds, earning its reward
// first when earnReward is set. With autoClose off it stays until the front end
// calls UserEarnReward / UserClose.
//
// No fill reaches a full-screen load callback as "no ad and no error"; a banner,
// which has only loaded / failed events, gets a failure with code 3 "No fill.".
//
// Thread-safe. Handlers are never called with the simulator's lock held.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/device/CommandLineOptions.h"
#include "platform/sdk/AdRequest.h"
#include "platform/sdk/AdTypes.h"

namespace platform::sdk {

class BannerView;
class FullScreenAd;

enum class AdAction {
    LoadRequested,
    Loaded,
    NoFill,
    LoadFailed,
    ShowRequested,
    Opened,
    ShowFailed,
    Impression,
    Paid,
    Clicked,
    RewardEarned,
    Closed,
    BannerShown,
    BannerHidden,
    Destroyed,
};
std::string_view AdActionName(AdAction action);

struct AdRecord {
    AdKind kind;
    std::string adUnitId;
    AdAction action;
};

struct AdLoadRecord {
    AdKind kind;
    std::string adUnitId;
    AdRequest request;
    std::optional<AdOrientation> orientation;  // app-open ads only
};

struct ShownAd {
    AdKind kind;
    std::string adUnitId;
    bool rewarded;      // shown with a reward callback
    bool rewardEarned;  // the reward callback has been called
};

// A banner on screen: top-left corner in screen pixels, y down from the top,
// as the SDK places it; and the same box in the engine's screen coordinates
// (y up), where it is drawn and where it takes the touches.
struct BannerPlacement {
    std::string adUnitId;
    AdSize size;
    AdPosition position;
    int x;
    int y;
    Rect screenRect;
};

class AdsSimulator {
public:
    AdsSimulator() = delete;

    struct KindSettings {
        bool fill = true;
        std::string loadError;  // non-empty: loads fail with this message
        int loadErrorCode = kErrorCodeInternalError;
        std::string showError;  // non-empty: shows fail with this message
    };

    struct Settings {
        KindSettings banner;
        KindSettings interstitial;
        KindSettings rewardedInterstitial;
        KindSettings appOpen;
        float latencySeconds = 0.1f;  // initialisation and loads
        float showSeconds = 0.5f;     // a shown ad's time on screen when it closes itself
        bool autoClose = true;        // off in the desktop front end: the user closes
        bool workerThread = false;    // callbacks on a real SDK thread
        bool earnReward = true;       // false: the user closes a rewarded ad early
        bool clickOnShow = false;     // the user taps every shown ad once
        std::string rewardType = "Reward";
        double rewardAmount = 1.0;
        int64_t paidValueMicros = 1500;
        std::string paidCurrency = "USD";
        // The screen banners are placed on; 0 takes the engine screen's size.
        int screenWidth = 0;
        int screenHeight = 0;

        KindSettings& For(AdKind kind);
        const KindSettings& For(AdKind kind) const;
    };

    static Settings GetSettings();
    static void SetSettings(const Settings& settings);
    // Edits the settings in place under the simulator's lock.
    static void Configure(const std::function<void(Settings&)>& edit);

    // --- records -------------------------------------------------------------
    static bool isInitialized();
    static int InitializeCalls();
    // The records keep the last kKeptRecords entries each, so that a long
    // session holds a bounded amount; Count counts everything since Reset.
    static constexpr size_t kKeptRecords = 64;
    static std::vector<AdLoadRecord> Loads();
    static std::vector<AdRecord> History();
    static int Count(AdKind kind, AdAction action);
    // The mediation network's consent metadata: latest value per key, and the calls.
    static std::map<std::string, bool> ConsentMetaData();
    static std::vector<std::pair<std::string, bool>> ConsentMetaDataCalls();

    // --- what the screen shows (desktop front end, tests) -----------------------
    static std::optional<ShownAd> AdOnScreen();
    static std::vector<BannerPlacement> VisibleBanners();
    // A finger pressed at `screen` (engine pixels, y up): true when a visible
    // banner is there, which then takes the touch and counts a click. The
    // engine's input asks before the game hears of a press.
    static bool TakeTouch(Vector2 screen);
    // The user in front of the shown full-screen ad. Each acts through the SDK's
    // callback path (next Tick, or the worker); false when no ad is on screen or
    // the act does not apply (no reward to earn, already earned).
    static bool UserEarnReward();
    static bool UserClose();
    static bool UserClick();

    // Drops the SDK's pending callbacks (and stops its worker thread), the
    // executor's queue, the records and restores the default settings.
    static void Reset();

    // --ads-no-fill KIND, --ads-fill KIND, --ads-load-error KIND[:MESSAGE],
    // --ads-show-error KIND[:MESSAGE], --ads-latency S, --ads-show-seconds S,
    // --ads-worker-thread, --ads-close-early, --ads-manual-close, --ads-click,
    // --ads-screen WxH. KIND: banner, interstitial, rewarded, appopen or all.
    static bool ApplyOption(std::string_view name, std::string_view value);
    static std::vector<std::string> ApplyArgs(const std::vector<std::string>& args);
    static const std::vector<CommandLineOption>& Options();

    // --- SDK side: used by the simulated SDK classes ---------------------------
    // Guards the simulator and the state of every simulated ad object.
    static std::recursive_mutex& Mutex();
    static void Record(AdKind kind, const std::string& adUnitId, AdAction action);
    static void RecordLoad(AdLoadRecord load);
    static void RecordInitialize();
    static void MarkInitialized();
    static void RecordConsentMetaData(const std::string& key, bool value);
    // Runs `fn` the way the SDK calls back: after `delay` seconds, from the Tick
    // list or from the worker thread as the settings say.
    static void Deliver(float delaySeconds, std::function<void()> fn);
    static void RegisterBanner(const std::shared_ptr<BannerView>& banner);
    // The one full-screen slot; TakeScreen fails while another ad holds it.
    static bool TakeScreen(const std::shared_ptr<FullScreenAd>& ad);
    static void ReleaseScreen(const FullScreenAd* ad);
    static std::shared_ptr<FullScreenAd> ScreenAd();
};

}  // namespace platform::sdk
