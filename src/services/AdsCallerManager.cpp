/*
 * Loads and shows ads through the SDK and brings its callbacks back to the main thread. Start
 * schedules the initialisation, whose completion triggers the first loads. Each full-screen ad's
 * load callback passes through OnMainThread to a handler that stores the ad and attaches its
 * events, while the banners share one factory that hides, counts and retries. Callbacks hold the
 * manager as a Ref and test it before use, because they can arrive after it is gone. Reward
 * outcomes reach the rest of the game through PlayerPrefs.
 */
#include "services/AdsCallerManager.h"

#include <sstream>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Screen.h"
#include "platform/sdk/MediationAdapter.h"
#include "platform/sdk/MobileAds.h"
#include "platform/sdk/MobileAdsEventExecutor.h"
#include "services/RewardFlags.h"
#include "store/StoreKeys.h"

using platform::Debug;
using platform::PlayerPrefs;
using platform::Ref;
namespace sdk = platform::sdk;

namespace {

// As the ads platform prints a number: whole amounts without a fraction.
std::string FormatAmount(double amount) {
    std::ostringstream out;
    // The default stream format drops trailing zeros, so 10.0 prints as "10" and 2.5 as "2.5".
    // Fifteen digits is as many as a double is sure to hold.
    out.precision(15);
    out << amount;
    return out.str();
}

std::string PaidLine(const std::string& kindLine, const sdk::AdValue& value) {
    return kindLine + " (currency: " + value.currencyCode +
           ", value: " + std::to_string(value.value);
}

}  // namespace

// ---- registration ---------------------------------------------------------------

AdsCallerManager* AdsCallerManager::Instance() {
    // The search runs only while nothing is registered, so a caller that comes before Awake still
    // gets the scene's manager. When none is found nothing is stored, and the next call searches
    // again.
    if (!_instance) {
        if (auto* found = platform::GameObject::FindObjectOfType<AdsCallerManager>()) {
            platform::DontDestroyOnLoad(found->gameObject());
            _instance = found;
        }
    }
    return _instance.get();
}

void AdsCallerManager::Awake() {
    npaValue = PlayerPrefs::GetInt(StoreKeys::npa);
    // Requests read these working copies, not the Android_ settings, so changing a setting after
    // Awake has no effect on later loads.
    AdmobAppId = Android_AdmobAppId;
    AdmobBannerAdId = Android_AdmobBannerAdId;
    AdmobRectangleBannerAdId = Android_AdmobRectangleBannerAdId;
    AdmobSmallBannerAdId = Android_AdmobSmallBannerAdId;
    AdmobIntestritialAdId = Android_AdmobIntestritialAdId;
    RewardedAdmobAdID = Android_RewardedAdmobIntestritialAdID;
    OpenAdId = Android_OpenAdId;
    // Clears the outcome of an earlier rewarded ad. RewardedAdShowMultiple later leads to 1 for a
    // paid reward, or 2 when no ad could be started.
    PlayerPrefs::SetInt(StoreKeys::RewardWacthed, 0);

    // Three cases: with nothing registered this object becomes the manager, if it is registered
    // already it stays as it is, and if another one is registered this object is destroyed.
    if (!_instance) {
        _instance = this;
        platform::DontDestroyOnLoad(gameObject());
    } else if (_instance.get() != this) {
        // Instance() may have registered this very manager before it woke.
        platform::Destroy(gameObject());
    }
}

void AdsCallerManager::Start() {
    // Only the registered manager drives the SDK; a copy on its way out must
    // never initialise it a second time.
    if (_instance.get() != this) return;
    // The counters are static and outlive any one manager, so they are zeroed before the delayed
    // initialisation can lead to a load.
    BannerAdCounter = 0;
    BannerAdCounter_2 = 0;
    SmallBannerAdCounter_3 = 0;
    Invoke(&AdsCallerManager::DelaySett, 0.2f);
}

void AdsCallerManager::OnDestroy() {
    // Nothing of the SDK may stay on screen, or call back, for a gone manager.
    for (auto* banner : {&bannerView, &RectangleBanner, &SmallBanner})
        if (*banner) (*banner)->Destroy();
    // A full-screen ad is stored only after a successful load, so these pointers may still be null
    // when the manager goes early.
    if (interstitialAd) interstitialAd->Destroy();
    if (rewardedInterstitialAd) rewardedInterstitialAd->Destroy();
    if (appOpenAd) appOpenAd->Destroy();
}

// ---- start-up -----------------------------------------------------------------

void AdsCallerManager::DelaySett() {
    // The callback captures a Ref instead of this, because initialisation may finish after the
    // manager has been destroyed.
    Ref<AdsCallerManager> self(this);
    sdk::MobileAds::Initialize([self](sdk::InitializationStatus status) {
        HandleInitCompleteAction(self, std::move(status));
    });
}

void AdsCallerManager::HandleInitCompleteAction(Ref<AdsCallerManager> self,
                                                sdk::InitializationStatus /*status*/) {
    // The status is not examined: the start-up loads follow whatever it reports.
    OnMainThread(std::move(self), [](AdsCallerManager& m) { m.StartLoading(); });
}

void AdsCallerManager::StartLoading() {
    statusText = "Initialization complete.";
    // A stored LowerDvc other than 0 skips the rewarded ad here, in line with the two show
    // methods, which start none on such a device.
    if (PlayerPrefs::GetInt(StoreKeys::LowerDvc) == 0) RequestAndLoadRewardedInterstitialAd();
    if (UseBanner) {
        InitBanner();
        // At start the rectangle banner needs both switches, since this call sits inside the
        // UseBanner branch. RequestBanner_2 itself looks only at Use2ndBannerBool.
        if (Use2ndBannerBool) RequestBanner_2();
        InitSamllBanner();
    }
    RequestInterstitial();
    RequestAndLoadAppOpenAd();
}

void AdsCallerManager::OnMainThread(Ref<AdsCallerManager> self,
                                    std::function<void(AdsCallerManager&)> action) {
    sdk::MobileAdsEventExecutor::ExecuteInUpdate(
        [self = std::move(self), action = std::move(action)] {
            // The Ref is tested when the queued action runs, not when it is queued, so a manager
            // destroyed in between simply drops the action.
            if (AdsCallerManager* m = self.get()) action(*m);
        });
}

void AdsCallerManager::PrintStatus(const std::string& message) {
    // The log line is written at once on the calling thread, while statusText goes through the
    // executor. Code that reads statusText straight after this call may therefore still see the
    // previous message.
    Debug::Log(message);
    OnMainThread(Ref<AdsCallerManager>(this),
                 [message](AdsCallerManager& m) { m.statusText = message; });
}

// ---- requests -------------------------------------------------------------------

bool AdsCallerManager::HasInternet() {
    return platform::Application::internetReachability() !=
           platform::NetworkReachability::NotReachable;
}

bool AdsCallerManager::AdServicesAllowed() {
    // The stored flag is tested first, so the connection is not queried when the flag already
    // rules ads out.
    return PlayerPrefs::GetInt(StoreKeys::PServicesDB) == 0 && HasInternet();
}

sdk::AdRequest AdsCallerManager::CreateAdRequest() const {
    sdk::AdRequest::Builder builder;
    // Consent holds when the stored npa is 0. The mediation adapters are told before the request
    // is built, so they know it before the Load that takes this request. Without consent the
    // keyword is left out as well.
    const bool consent = PlayerPrefs::GetInt(StoreKeys::npa) == 0;
    sdk::MediationAdapter::SetConsentMetaData("gdpr.consent", consent);
    sdk::MediationAdapter::SetConsentMetaData("privacy.consent", consent);
    if (consent) builder.AddKeyword("game");
    builder.AddExtra("npa", std::to_string(npaValue));
    return builder.Build();
}

// Handlers are added with +=, so this must run once per ad object; a second call would report each
// event twice and run onOpened and onClosed twice. The strings are copied into the handlers,
// because the references passed in need not outlive this call.
void AdsCallerManager::RegisterEventHandlers(sdk::FullScreenAd& ad, const std::string& kindName,
                                             const std::string& openedLine, Action onOpened,
                                             Action onClosed) {
    // The handlers hold the manager weakly and never the ad itself, which owns them.
    const Ref<AdsCallerManager> self(this);
    auto status = [self](std::string message) {
        OnMainThread(
            self, [message = std::move(message)](AdsCallerManager& m) { m.PrintStatus(message); });
    };
    auto statusThen = [self](std::string message, Action then) {
        // The message is reported before the follow-up runs. `then` is a pointer to member, called
        // on the manager that OnMainThread found alive; null means the event is only reported.
        OnMainThread(self, [message = std::move(message), then](AdsCallerManager& m) {
            m.PrintStatus(message);
            if (then) (m.*then)();
        });
    };
    ad.OnAdFullScreenContentOpened += [statusThen, openedLine, onOpened] {
        statusThen(openedLine, onOpened);
    };
    ad.OnAdFullScreenContentClosed += [statusThen, kindName, onClosed] {
        statusThen(kindName + " ad closed.", onClosed);
    };
    ad.OnAdImpressionRecorded +=
        [status, kindName] { status(kindName + " ad recorded an impression."); };
    ad.OnAdClicked += [status, kindName] { status(kindName + " ad recorded a click."); };
    // A failed show is only reported. Neither onOpened nor onClosed runs from here, so follow-up
    // work tied to closing, such as the rewarded reload, does not happen.
    ad.OnAdFullScreenContentFailed += [status, kindName](sdk::AdError error) {
        status(kindName + " ad failed to show with error: " + error.GetMessage());
    };
    ad.OnAdPaid += [status, kindName](sdk::AdValue value) {
        status(PaidLine(kindName + " ad received a paid event.", value));
    };
}

// ---- interstitial ----------------------------------------------------------------

void AdsCallerManager::RequestInterstitial() {
    // The check comes before the held ad is dropped, so a loaded ad survives a request made
    // offline. Past this point interstitialAd is null until the new load succeeds, and
    // ShowInterstitial returns false in the meantime.
    if (!AdServicesAllowed()) return;
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd = nullptr;
    }
    const Ref<AdsCallerManager> self(this);
    sdk::InterstitialAd::Load(
        AdmobIntestritialAdId, CreateAdRequest(),
        [self](std::shared_ptr<sdk::InterstitialAd> ad, std::optional<sdk::LoadAdError> error) {
            OnMainThread(self, [ad = std::move(ad), error = std::move(error)](AdsCallerManager& m) {
                m.OnInterstitialLoaded(ad, error);
            });
        });
}

void AdsCallerManager::OnInterstitialLoaded(std::shared_ptr<sdk::InterstitialAd> ad,
                                            const std::optional<sdk::LoadAdError>& error) {
    if (error) {
        PrintStatus("Interstitial ad failed to load with error: " + error->GetMessage());
        return;
    }
    if (!ad) {
        PrintStatus("Interstitial ad failed to load.");
        PlayerPrefs::SetInt(StoreKeys::AdScreenShow, 0);
        return;
    }
    PlayerPrefs::SetInt(StoreKeys::AdScreenShow, 1);
    PrintStatus("Interstitial ad loaded.");
    interstitialAd = std::move(ad);
    // Uses the member, because `ad` was moved from just above. No follow-ups are passed: the next
    // load after a show is scheduled by ShowInterstitial, not by the closed event.
    RegisterEventHandlers(*interstitialAd, "Interstitial", "Interstitial ad opening.", nullptr,
                          nullptr);
}

bool AdsCallerManager::ShowInterstitial() {
    if (!interstitialAd || !interstitialAd->CanShowAd()) return false;
    interstitialAd->Show();
    // A shown ad cannot be shown again, so a replacement is requested five seconds later. Until it
    // has loaded, further calls return false.
    Invoke(&AdsCallerManager::RequestInterstitial, 5.0f);
    return true;
}

// This and the next two only request an ad; showing it takes a separate ShowInterstitial call.
// When ads are allowed the held ad is dropped first, so a show attempted straight afterwards
// returns false until the new one has arrived.
void AdsCallerManager::LevelCompleteAdCall() {
    RequestInterstitial();
}
void AdsCallerManager::LevelFailedAdCall() {
    RequestInterstitial();
}
void AdsCallerManager::PauseAdCall() {
    RequestInterstitial();
}

// ---- rewarded interstitial ---------------------------------------------------------

void AdsCallerManager::RequestAndLoadRewardedInterstitialAd() {
    // Unlike RequestInterstitial, this keeps the held ad while the next one loads.
    // OnRewardedLoaded replaces it on success, and a failed load leaves it in place.
    if (!AdServicesAllowed()) return;
    const Ref<AdsCallerManager> self(this);
    sdk::RewardedInterstitialAd::Load(
        RewardedAdmobAdID, CreateAdRequest(),
        [self](std::shared_ptr<sdk::RewardedInterstitialAd> ad,
               std::optional<sdk::LoadAdError> error) {
            OnMainThread(self, [ad = std::move(ad), error = std::move(error)](AdsCallerManager& m) {
                m.OnRewardedLoaded(ad, error);
            });
        });
}

void AdsCallerManager::OnRewardedLoaded(std::shared_ptr<sdk::RewardedInterstitialAd> ad,
                                        const std::optional<sdk::LoadAdError>& error) {
    if (error) {
        PrintStatus("Rewarded interstitial ad failed to load with error: " + error->GetMessage());
        return;
    }
    if (!ad) {
        PrintStatus("Rewarded interstitial ad failed to load.");
        return;
    }
    PrintStatus("Rewarded interstitial ad loaded.");
    rewardedInterstitialAd = std::move(ad);
    // Closing the ad requests the next one, whether or not a reward was earned. The handlers
    // belong to this ad object, so each newly loaded ad has to be registered again.
    RegisterEventHandlers(*rewardedInterstitialAd, "Rewarded interstitial",
                          "Rewarded interstitial ad opening.", nullptr,
                          &AdsCallerManager::RequestAndLoadRewardedInterstitialAd);
}

void AdsCallerManager::RewardedAdShowMultiple() {
    // An outcome is written even when no ad can start: 2 tells the waiting screen that none is
    // coming. The reward flags are left as they are.
    if (PlayerPrefs::GetInt(StoreKeys::LowerDvc) != 0 || !HasInternet()) {
        PlayerPrefs::SetInt(StoreKeys::RewardWacthed, 2);
        return;
    }
    // An ad that was shown already (or failed to show, which uses it up and
    // brings no closed event to reload it) counts as none: showing it again
    // would fail every time.
    if (!rewardedInterstitialAd || !rewardedInterstitialAd->CanShowAd()) {
        // The request below serves a later call. This one ends with outcome 2 and does not wait
        // for the load.
        PlayerPrefs::SetInt(StoreKeys::RewardWacthed, 2);
        RequestAndLoadRewardedInterstitialAd();
        return;
    }
    const Ref<AdsCallerManager> self(this);
    rewardedInterstitialAd->Show([self](sdk::Reward) {
        // Goes to the executor directly, because OnMainThread would drop the whole action once the
        // manager is gone. Here only the reload depends on the manager.
        sdk::MobileAdsEventExecutor::ExecuteInUpdate([self] {
            // The player has watched the ad: the reward is paid even if the
            // manager itself is gone by now.
            PayRewardFlags();
            if (AdsCallerManager* m = self.get()) m->RequestAndLoadRewardedInterstitialAd();
        });
    });
}

void AdsCallerManager::PayRewardFlags() {
    PlayerPrefs::SetInt(StoreKeys::RewardWacthed, 1);
    // Each raised flag has its store key set to 1 and is then lowered, so the next reward does not
    // pay it again. With three entries and only the second raised, just the second key is written.
    // RewardWacthed becomes 1 even when no flag is raised.
    for (const RewardFlags::Entry& e : RewardFlags::Mailbox()) {
        if (!*e.flag) continue;
        PlayerPrefs::SetInt(e.key, 1);
        *e.flag = false;
    }
}

void AdsCallerManager::RewardedAdShow_Menu(int /*Adcounter*/) {
    // A non-zero PServicesDB stops this ad before it is shown, whereas RewardedAdShowMultiple
    // meets that key only through its load requests.
    if (PlayerPrefs::GetInt(StoreKeys::LowerDvc) != 0 ||
        PlayerPrefs::GetInt(StoreKeys::PServicesDB) != 0)
        return;
    if (!HasInternet()) {
        RequestAndLoadRewardedInterstitialAd();
        return;
    }
    if (!rewardedInterstitialAd || !rewardedInterstitialAd->CanShowAd()) {
        PrintStatus("Rewarded interstitial ad is not ready yet.");
        RequestAndLoadRewardedInterstitialAd();
        return;
    }
    const Ref<AdsCallerManager> self(this);
    rewardedInterstitialAd->Show([self](sdk::Reward reward) {
        // No reload is requested here; the closed handler attached in OnRewardedLoaded takes care
        // of it.
        OnMainThread(self, [amount = reward.amount](AdsCallerManager& m) {
            m.PrintStatus("Rewarded interstitial granded a reward: " + FormatAmount(amount));
        });
    });
}

// ---- banners ------------------------------------------------------------------------

bool AdsCallerManager::ScreenFitsRectangleBanner() {
    // Both limits are inclusive and tied to their axis: 800 by 480 fits, 799 by 480 does not, and
    // neither does 480 by 800.
    return platform::Screen::width >= 800 && platform::Screen::height >= 480;
}

// Both handlers are attached before LoadAd, so no result can be missed. Callers set the counter to
// 1 first. `retry` is the caller's own request method, which builds a new view instead of reusing
// the failed one. The two messages may be null and are kept as raw pointers, so they must be
// literals or otherwise outlive the view.
std::shared_ptr<sdk::BannerView> AdsCallerManager::CreateBanner(
    const std::string& adUnitId, sdk::AdSize size, sdk::AdPosition position,
    std::atomic<int>* counter, bool hideOnLoad, int AdsCallerManager::*failures, Action retry,
    const char* loadedMessage, const char* failedMessage) {
    auto view = std::make_shared<sdk::BannerView>(adUnitId, size, position);
    // The view owns this handler, so capturing a shared_ptr to it would form a cycle and the view
    // would never be freed.
    const std::weak_ptr<sdk::BannerView> weakView = view;
    const Ref<AdsCallerManager> self(this);
    view->OnBannerAdLoaded += [self, weakView, counter, hideOnLoad, loadedMessage] {
        // Hidden here, on the SDK's thread, before the view can draw: a banner
        // appears only when a screen asks for it.
        int requested = 1;
        // The exchange succeeds only from 1, so the first load moves the counter to 2 and hides
        // the view. A later load event on the same view finds 2 and leaves a banner that is on
        // show alone.
        if (hideOnLoad && counter->compare_exchange_strong(requested, 2))
            if (auto v = weakView.lock()) v->Hide();
        if (loadedMessage)
            OnMainThread(self,
                         [loadedMessage](AdsCallerManager& m) { m.PrintStatus(loadedMessage); });
    };
    view->OnBannerAdLoadFailed += [self, counter, failures, retry,
                                   failedMessage](sdk::LoadAdError error) {
        OnMainThread(self, [counter, failures, retry, failedMessage, error](AdsCallerManager& m) {
            if (failedMessage) m.PrintStatus(failedMessage + error.GetMessage());
            *counter = 0;
            // The count lasts for the app's life: a banner that failed three
            // times stays away, whichever screen asks for it later.
            m.*failures += 1;
            // The counter is reset before this call because the retry sets it to 1 again for its
            // new view. Failures bring the count to 1 and then 2, each followed by a retry; at 3
            // nothing more is requested from here.
            if (m.*failures <= 2) (m.*retry)();
        });
    };
    view->LoadAd(CreateAdRequest());
    return view;
}

void AdsCallerManager::InitBanner() {
    if (!AdServicesAllowed()) return;
    // Must be 1 before CreateBanner starts the load, since the load handler hides the view only
    // when it finds that value.
    BannerAdCounter = 1;
    if (bannerView) bannerView->Destroy();
    bannerView = CreateBanner(AdmobBannerAdId, sdk::AdSize::Banner, sdk::AdPosition::Top,
                              &BannerAdCounter, true, &AdsCallerManager::Bannercounter_1,
                              &AdsCallerManager::InitBanner, "Banner ad loaded.",
                              "Banner ad failed to load with error: ");
}

void AdsCallerManager::RequestBanner_2() {
    if (!Use2ndBannerBool || !AdServicesAllowed()) return;
    BannerAdCounter_2 = 1;
    if (!ScreenFitsRectangleBanner()) return;
    if (RectangleBanner) RectangleBanner->Destroy();
    // Null messages keep this banner's loads and failures out of the status text; failures are
    // still counted and retried. Use2ndBannerBool is true at this point, so the view is hidden on
    // load.
    RectangleBanner = CreateBanner(
        AdmobRectangleBannerAdId, sdk::AdSize::MediumRectangle, sdk::AdPosition::BottomLeft,
        &BannerAdCounter_2, Use2ndBannerBool, &AdsCallerManager::Bannercounter_2,
        &AdsCallerManager::RequestBanner_2, nullptr, nullptr);
}

void AdsCallerManager::InitSamllBanner() {
    if (!AdServicesAllowed()) return;
    SmallBannerAdCounter_3 = 1;
    if (SmallBanner) SmallBanner->Destroy();
    // UseBanner is read when the view is created and decides whether the load handler hides it.
    // Size and position equal those of the main banner, so showing both puts them in the same
    // place.
    SmallBanner = CreateBanner(AdmobSmallBannerAdId, sdk::AdSize::Banner, sdk::AdPosition::Top,
                               &SmallBannerAdCounter_3, UseBanner,
                               &AdsCallerManager::Bannercounter_3,
                               &AdsCallerManager::InitSamllBanner, nullptr, nullptr);
}

void AdsCallerManager::ShowBanner() {
    if (!AdServicesAllowed()) return;
    // Show acts on an existing view and creates none, so a call before InitBanner has made one
    // does nothing.
    if (bannerView) bannerView->Show();
}

// Hiding has no AdServicesAllowed check, unlike showing: a visible banner must be removable after
// the connection drops or ads are switched off.
void AdsCallerManager::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AdsCallerManager::ShowBanner_2() {
    // Applies the same three tests as RequestBanner_2, so the banner is shown only under the
    // conditions in which it would be created.
    if (!Use2ndBannerBool || !AdServicesAllowed() || !ScreenFitsRectangleBanner()) return;
    if (RectangleBanner) RectangleBanner->Show();
}

void AdsCallerManager::HideBanner_2() {
    if (!Use2ndBannerBool) return;
    if (RectangleBanner) RectangleBanner->Hide();
}

void AdsCallerManager::ShowSmallBanner() {
    if (!AdServicesAllowed()) return;
    if (SmallBanner) SmallBanner->Show();
}

void AdsCallerManager::HideSamllBanner() {
    if (SmallBanner) SmallBanner->Hide();
}

// ---- app-open ad --------------------------------------------------------------------------

void AdsCallerManager::RequestAndLoadAppOpenAd() {
    // The held ad goes first, so IsAppOpenAdAvailable returns false until OnAppOpenLoaded has
    // stored the new one.
    DestroyAppOpenAd();
    const Ref<AdsCallerManager> self(this);
    sdk::AppOpenAd::Load(
        OpenAdId, sdk::AdOrientation::Landscape, CreateAdRequest(),
        [self](std::shared_ptr<sdk::AppOpenAd> ad, std::optional<sdk::LoadAdError> error) {
            OnMainThread(self, [ad = std::move(ad), error = std::move(error)](AdsCallerManager& m) {
                m.OnAppOpenLoaded(ad, error);
            });
        });
}

void AdsCallerManager::OnAppOpenLoaded(std::shared_ptr<sdk::AppOpenAd> ad,
                                       const std::optional<sdk::LoadAdError>& error) {
    if (error) {
        PrintStatus("App open ad failed to load with error: " + error->GetMessage());
        return;
    }
    // A result with neither an error nor an ad also counts as a failure and leaves appOpenAd
    // unchanged.
    if (!ad) {
        PrintStatus("App open ad failed to load.");
        return;
    }
    PrintStatus("App Open ad loaded. Please background the app and return.");
    appOpenAd = std::move(ad);
    // An ad loaded at 10:00 expires at 14:00. The expiry belongs to this ad, so it is set anew
    // each time appOpenAd is replaced.
    appOpenExpireTime = platform::DateTime::Now() + APPOPEN_TIMEOUT;
    // The opened and closed events drive isShowingAppOpenAd. Closing requests no new ad; the next
    // ShowAppOpenAd finds this one used and loads another.
    RegisterEventHandlers(*appOpenAd, "App open", "App open ad opened.",
                          &AdsCallerManager::MarkAppOpenShowing,
                          &AdsCallerManager::MarkAppOpenClosed);
}

void AdsCallerManager::MarkAppOpenShowing() {
    isShowingAppOpenAd = true;
}

void AdsCallerManager::MarkAppOpenClosed() {
    isShowingAppOpenAd = false;
}

bool AdsCallerManager::IsAppOpenAdAvailable() const {
    // The null test must come first, as CanShowAd is called through the pointer. The time
    // comparison is strict, so at the exact expiry time the ad already counts as stale.
    return appOpenAd && appOpenAd->CanShowAd() && platform::DateTime::Now() < appOpenExpireTime;
}

void AdsCallerManager::ShowAppOpenAd() {
    if (isShowingAppOpenAd) return;
    if (IsAppOpenAdAvailable()) {
        appOpenAd->Show();
        return;
    }
    // This call only starts the load and shows nothing; the new ad waits for the next
    // ShowAppOpenAd.
    RequestAndLoadAppOpenAd();
}

void AdsCallerManager::DestroyAppOpenAd() {
    if (!appOpenAd) return;
    appOpenAd->Destroy();
    // Clearing the pointer keeps IsAppOpenAdAvailable and OnDestroy from using the destroyed ad.
    appOpenAd = nullptr;
}

// Lists the settings a scene fills in and the methods its events can be bound to. The ids in use
// are left out, because Awake overwrites them from the Android set.
void AdsCallerManager::Reflect(platform::ComponentBuilder<AdsCallerManager>& r) {
    r.FIELD(Android_AdmobAppId);
    r.FIELD(Android_AdmobBannerAdId);
    r.FIELD(Android_AdmobRectangleBannerAdId);
    r.FIELD(Android_AdmobSmallBannerAdId);
    r.FIELD(Android_AdmobIntestritialAdId);
    r.FIELD(Android_RewardedAdmobIntestritialAdID);
    r.FIELD(Android_OpenAdId);
    r.FIELD(ios_AdmobAppId);
    r.FIELD(ios_AdmobBannerAdId);
    r.FIELD(ios_AdmobRectangleBannerAdId);
    r.FIELD(ios_AdmobSmallBannerAdId);
    r.FIELD(ios_AdmobIntestritialAdId);
    r.FIELD(ios_RewardedAdmobIntestritialAdID);
    r.FIELD(ios_OpenAdId);
    r.FIELD(UseBanner);
    r.FIELD(Use2ndBannerBool);
    r.METHOD(ShowBanner);
    r.METHOD(HideBanner);
    r.METHOD(ShowBanner_2);
    r.METHOD(HideBanner_2);
    r.METHOD(RewardedAdShowMultiple);
    r.METHOD(RewardedAdShow_Menu);
    r.METHOD(LevelCompleteAdCall);
    r.METHOD(LevelFailedAdCall);
    r.METHOD(PauseAdCall);
    r.METHOD(RequestInterstitial);
    r.METHOD(RequestAndLoadRewardedInterstitialAd);
    r.METHOD(InitBanner);
    r.METHOD(RequestBanner_2);
    r.METHOD(InitSamllBanner);
    r.METHOD(HideSamllBanner);
    r.METHOD(ShowSmallBanner);
    r.METHOD(RequestAndLoadAppOpenAd);
    r.METHOD(DestroyAppOpenAd);
    r.METHOD(ShowAppOpenAd);
}
