// The one object through which the game reaches the ads SDK. It lives for the
// whole run: the first manager registers itself and survives scene loads, a
// copy brought by a later scene destroys itself. It initialises the SDK, keeps
// the three banners, an interstitial, a rewarded interstitial and an app-open
// ad loaded, shows them when screens ask, and pays earned rewards into the
// store through the reward flags (RewardFlags.h).
//
// The SDK may call back on its own threads. Every handler hands its work to
// the main thread through the SDK's executor before it touches the manager,
// the store or a flag; the only thing done on the SDK's thread is hiding a
// banner the moment it loads, so that it never shows on its own.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/device/DateTime.h"
#include "platform/sdk/AdRequest.h"
#include "platform/sdk/AdTypes.h"
#include "platform/sdk/AppOpenAd.h"
#include "platform/sdk/BannerView.h"
#include "platform/sdk/InterstitialAd.h"
#include "platform/sdk/RewardedInterstitialAd.h"

class AdsCallerManager : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(AdsCallerManager);
    // The single manager; when none is registered yet, the one in the scene is
    // registered and kept across scene loads. Null when there is none.
    static AdsCallerManager* Instance();
    static inline platform::Ref<AdsCallerManager> _instance;

    // State of the latest load of the main, rectangle and small banner:
    // 0 none or failed, 1 requested, 2 loaded and hidden. Written by the SDK's
    // load handler, hence atomic.
    static inline std::atomic<int> BannerAdCounter{0};
    static inline std::atomic<int> BannerAdCounter_2{0};
    static inline std::atomic<int> SmallBannerAdCounter_3{0};

    // --- settings (filled in the scene) ---------------------------------------
    std::string Android_AdmobAppId = "test-android-app";
    std::string Android_AdmobBannerAdId = "test-android-banner";
    std::string Android_AdmobRectangleBannerAdId = "test-android-rectangle-banner";
    std::string Android_AdmobSmallBannerAdId = "test-android-small-banner";
    std::string Android_AdmobIntestritialAdId = "test-android-interstitial";
    std::string Android_RewardedAdmobIntestritialAdID = "test-android-rewarded-interstitial";
    std::string Android_OpenAdId = "test-android-app-open";
    std::string ios_AdmobAppId = "test-ios-app";
    std::string ios_AdmobBannerAdId = "test-ios-banner";
    std::string ios_AdmobRectangleBannerAdId = "test-ios-rectangle-banner";
    std::string ios_AdmobSmallBannerAdId = "test-ios-small-banner";
    std::string ios_AdmobIntestritialAdId = "test-ios-interstitial";
    std::string ios_RewardedAdmobIntestritialAdID = "test-ios-rewarded-interstitial";
    std::string ios_OpenAdId = "test-ios-app-open";
    // Create the main (and small) banner.
    bool UseBanner = true;
    // Create and use the rectangle banner.
    bool Use2ndBannerBool = true;

    // --- state ----------------------------------------------------------------
    // Ids in use: the Android set, copied when the manager is created.
    std::string AdmobAppId;
    std::string AdmobBannerAdId;
    std::string AdmobRectangleBannerAdId;
    std::string AdmobSmallBannerAdId;
    std::string AdmobIntestritialAdId;
    std::string RewardedAdmobAdID;
    std::string OpenAdId;

    std::shared_ptr<platform::sdk::BannerView> bannerView;
    std::shared_ptr<platform::sdk::BannerView> RectangleBanner;
    std::shared_ptr<platform::sdk::BannerView> SmallBanner;
    std::shared_ptr<platform::sdk::InterstitialAd> interstitialAd;
    std::shared_ptr<platform::sdk::RewardedInterstitialAd> rewardedInterstitialAd;

    // An app-open ad loaded longer ago than this is stale and is not shown.
    const platform::DateTime::Duration APPOPEN_TIMEOUT = std::chrono::hours(4);
    std::shared_ptr<platform::sdk::AppOpenAd> appOpenAd;
    // Load time of appOpenAd plus APPOPEN_TIMEOUT, device local time.
    platform::DateTime::LocalTime appOpenExpireTime{};
    bool isShowingAppOpenAd = false;

    // Load failures of each banner since the app started; each banner is
    // tried again after its first two failures only.
    int Bannercounter_1 = 0;
    int Bannercounter_2 = 0;
    int Bannercounter_3 = 0;
    // The latest status message.
    std::string statusText;
    // Stored "npa" as read at creation.
    int npaValue = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- what game screens call -------------------------------------------------
    // Shows the loaded interstitial and returns true, or returns false at once
    // when none can be shown. Never waits for the ad.
    bool ShowInterstitial();
    void ShowBanner();
    void HideBanner();
    void ShowBanner_2();
    void HideBanner_2();
    // Starts a rewarded ad; the outcome reaches the caller only through the
    // reward flags and "RewardWacthed".
    void RewardedAdShowMultiple();
    // A rewarded ad that pays nothing (menu buttons); the argument is unused.
    void RewardedAdShow_Menu(int Adcounter);
    // Each asks for a fresh interstitial (bound to scene events).
    void LevelCompleteAdCall();
    void LevelFailedAdCall();
    void PauseAdCall();

    // --- loading ------------------------------------------------------------------
    void RequestInterstitial();
    void RequestAndLoadRewardedInterstitialAd();
    void InitBanner();
    void RequestBanner_2();
    // The small banner: standard size at the top, hidden until shown.
    void InitSamllBanner();
    void HideSamllBanner();
    void ShowSmallBanner();

    // --- app-open ad ----------------------------------------------------------------
    void RequestAndLoadAppOpenAd();
    void DestroyAppOpenAd();
    // Shows the loaded ad while it is fresh; a stale or used one is replaced
    // by a new load instead. Nothing while one is on screen.
    void ShowAppOpenAd();
    // Loaded, showable and not stale.
    bool IsAppOpenAdAvailable() const;

    // Initialises the SDK; scheduled by Start.
    void DelaySett();
    // Logs the message and makes it the status text (on the main thread).
    void PrintStatus(const std::string& message);

private:
    // Any thread: runs `action` on the main thread if the manager still exists.
    static void OnMainThread(platform::Ref<AdsCallerManager> self,
                             std::function<void(AdsCallerManager&)> action);
    // Any thread: the SDK is up; the start-up loads follow on the main thread.
    static void HandleInitCompleteAction(platform::Ref<AdsCallerManager> self,
                                         platform::sdk::InitializationStatus status);
    // Main thread, after initialisation.
    void StartLoading();
    // Main thread: an earned reward of RewardedAdShowMultiple.
    static void PayRewardFlags();

    platform::sdk::AdRequest CreateAdRequest() const;
    // Loads and banner display are skipped without internet or when stored
    // "PServicesDB" is not 0.
    static bool AdServicesAllowed();
    static bool HasInternet();
    static bool ScreenFitsRectangleBanner();

    void OnInterstitialLoaded(std::shared_ptr<platform::sdk::InterstitialAd> ad,
                              const std::optional<platform::sdk::LoadAdError>& error);
    void OnRewardedLoaded(std::shared_ptr<platform::sdk::RewardedInterstitialAd> ad,
                          const std::optional<platform::sdk::LoadAdError>& error);
    void OnAppOpenLoaded(std::shared_ptr<platform::sdk::AppOpenAd> ad,
                         const std::optional<platform::sdk::LoadAdError>& error);
    using Action = void (AdsCallerManager::*)();
    // The full-screen events, logged with the ad kind's name in front; the
    // opened line differs between kinds. onOpened / onClosed (may be null)
    // follow the log line on the main thread.
    void RegisterEventHandlers(platform::sdk::FullScreenAd& ad, const std::string& kindName,
                               const std::string& openedLine, Action onOpened, Action onClosed);
    void MarkAppOpenShowing();
    void MarkAppOpenClosed();
    // A new view, loaded, whose load handlers keep it hidden until a caller
    // shows it, count its failures in `failures` and call `retry` after each
    // of the first two.
    std::shared_ptr<platform::sdk::BannerView> CreateBanner(
        const std::string& adUnitId, platform::sdk::AdSize size, platform::sdk::AdPosition position,
        std::atomic<int>* counter, bool hideOnLoad, int AdsCallerManager::*failures, Action retry,
        const char* loadedMessage, const char* failedMessage);
};
