/*
 * Keeps one process-wide state of settings, records and weak references to ads, read and changed
 * under a single recursive mutex. Command-line options are parsed into small setters that go
 * through Configure. The SDK side records its actions here and schedules its callbacks with
 * Deliver, which picks the worker thread or the Tick list from the current settings. User acts and
 * touches first find the ad or banner concerned, then post the callback the same way, so it never
 * runs under the lock. Reset has to silence the scheduler before it replaces the state.
 */
#include "platform/sdk/AdsSimulator.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/History.h"
#include "platform/render/Screen.h"
#include "platform/sdk/BannerView.h"
#include "platform/sdk/FullScreenAd.h"
#include "platform/sdk/MobileAdsEventExecutor.h"
#include "platform/sdk/SdkScheduler.h"

namespace platform::sdk {
namespace {

using O = CommandLineOptions;

// Ads are referenced weakly, so being registered or on screen does not keep one alive.
struct SimState {
    AdsSimulator::Settings settings;
    bool initialized = false;
    int initializeCalls = 0;
    History<AdLoadRecord> loads{AdsSimulator::kKeptRecords};
    History<AdRecord> history{AdsSimulator::kKeptRecords};
    // Every action counted since the last reset, also those the history dropped.
    std::map<std::pair<AdKind, AdAction>, int> counts;
    std::map<std::string, bool> metaData;
    History<std::pair<std::string, bool>> metaDataCalls{AdsSimulator::kKeptRecords};
    // In order of registration, which is also the stacking order: OnScreen keeps it and TakeTouch
    // searches it from the back.
    std::vector<std::weak_ptr<BannerView>> banners;
    std::weak_ptr<FullScreenAd> screen;
};

// Callers hold Mutex() while they use the reference. The local static makes only the construction
// thread-safe, not later access.
SimState& State() {
    static SimState s;
    return s;
}

// Kinds named on the command line; "all" gives every kind.
std::vector<AdKind> ParseKinds(std::string_view v) {
    std::string s = O::Lower(v);
    if (s == "all")
        return {AdKind::Banner, AdKind::Interstitial, AdKind::RewardedInterstitial,
                AdKind::AppOpen};
    if (s == "banner") return {AdKind::Banner};
    if (s == "interstitial") return {AdKind::Interstitial};
    if (s == "rewarded" || s == "rewarded-interstitial" || s == "rewardedinterstitial")
        return {AdKind::RewardedInterstitial};
    if (s == "appopen" || s == "app-open") return {AdKind::AppOpen};
    // An empty list marks an unknown word; the callers turn it into false before they touch a
    // setting.
    return {};
}

// "KIND[:MESSAGE]" for the error options.
bool ApplyKindMessage(std::string_view v, const char* defaultMessage,
                      void (*set)(AdsSimulator::KindSettings&, const std::string&)) {
    // Only the first colon splits, so "banner:HTTP: 500" gives the message "HTTP: 500". Without a
    // colon, substr(0, npos) takes the whole text as the kind.
    size_t colon = v.find(':');
    std::vector<AdKind> kinds = ParseKinds(v.substr(0, colon));
    if (kinds.empty()) return false;
    std::string message =
        colon == std::string_view::npos ? defaultMessage : std::string(v.substr(colon + 1));
    // "banner:" leaves an empty message, and an empty error text means no error at all, so the
    // default takes its place.
    if (message.empty()) message = defaultMessage;
    AdsSimulator::Configure([&](AdsSimulator::Settings& s) {
        for (AdKind k : kinds) set(s.For(k), message);
    });
    return true;
}

// Changes the fill flag alone; a load error set earlier for the same kind stays in force.
bool ApplyFill(std::string_view v, bool fill) {
    std::vector<AdKind> kinds = ParseKinds(v);
    if (kinds.empty()) return false;
    AdsSimulator::Configure([&](AdsSimulator::Settings& s) {
        for (AdKind k : kinds) s.For(k).fill = fill;
    });
    return true;
}

bool ApplyFlag(std::string_view v, void (*set)(AdsSimulator::Settings&, bool)) {
    auto on = O::ParseBool(v);
    // Tests whether the text could be parsed, not its value: an explicit "off" value must still
    // reach the setter.
    if (!on) return false;
    AdsSimulator::Configure([&](AdsSimulator::Settings& s) { set(s, *on); });
    return true;
}

// The member pointer lets one parser serve every setting held in seconds. A value that cannot be
// read leaves the field as it was.
bool ApplySeconds(std::string_view v, float AdsSimulator::Settings::*field) {
    auto f = O::ParseSeconds(v);
    if (!f) return false;
    AdsSimulator::Configure([&](AdsSimulator::Settings& s) { s.*field = *f; });
    return true;
}

// Each handler returns false for a value it cannot read, and then leaves the settings unchanged.
std::vector<CommandLineOption> MakeOptions() {
    return {
        {"ads-no-fill", true,
         "KIND  loads of KIND (banner|interstitial|rewarded|appopen|all) return no ad",
         [](std::string_view v) { return ApplyFill(v, false); }},
        {"ads-fill", true, "KIND  loads of KIND fill again",
         [](std::string_view v) { return ApplyFill(v, true); }},
        {"ads-load-error", true, "KIND[:MESSAGE]  loads of KIND fail",
         [](std::string_view v) {
             return ApplyKindMessage(
                 v, "Internal error.",
                 [](AdsSimulator::KindSettings& k, const std::string& m) { k.loadError = m; });
         }},
        {"ads-show-error", true, "KIND[:MESSAGE]  shows of KIND fail",
         [](std::string_view v) {
             return ApplyKindMessage(
                 v, "Ad failed to show.",
                 [](AdsSimulator::KindSettings& k, const std::string& m) { k.showError = m; });
         }},
        {"ads-latency", true, "SECONDS  time the SDK takes to initialise and load",
         [](std::string_view v) {
             return ApplySeconds(v, &AdsSimulator::Settings::latencySeconds);
         }},
        {"ads-show-seconds", true, "SECONDS  time a shown ad stays before closing itself",
         [](std::string_view v) { return ApplySeconds(v, &AdsSimulator::Settings::showSeconds); }},
        {"ads-worker-thread", false, "  SDK callbacks come from a worker thread",
         [](std::string_view v) {
             return ApplyFlag(v, [](AdsSimulator::Settings& s, bool on) { s.workerThread = on; });
         }},
        {"ads-close-early", false, "  the user closes rewarded ads before earning the reward",
         [](std::string_view v) {
             // The option is the opposite of the setting: closing early switched on means
             // earnReward is false, and switched off restores the reward.
             return ApplyFlag(v, [](AdsSimulator::Settings& s, bool on) { s.earnReward = !on; });
         }},
        {"ads-manual-close", false, "  shown ads stay until the user closes them",
         [](std::string_view v) {
             // Inverted as well: manual close on means autoClose off.
             return ApplyFlag(v, [](AdsSimulator::Settings& s, bool on) { s.autoClose = !on; });
         }},
        {"ads-click", false, "  the user taps every shown ad",
         [](std::string_view v) {
             return ApplyFlag(v, [](AdsSimulator::Settings& s, bool on) { s.clickOnShow = on; });
         }},
        {"ads-screen", true, "WxH  screen the banners are placed on (default: the device's)",
         [](std::string_view v) {
             auto size = O::ParseSize(v);
             if (!size) return false;
             // Both sides change in one Configure call, so no reader sees the new width with the
             // old height.
             AdsSimulator::Configure([&](AdsSimulator::Settings& s) {
                 s.screenWidth = size->first;
                 s.screenHeight = size->second;
             });
             return true;
         }},
    };
}

}  // namespace

std::string_view AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "Banner";
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::RewardedInterstitial:
            return "RewardedInterstitial";
        case AdKind::AppOpen:
            return "AppOpen";
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers that
    // check switches can warn when a new kind has no name.
    return "Unknown";
}

std::string_view AdActionName(AdAction action) {
    switch (action) {
        case AdAction::LoadRequested:
            return "LoadRequested";
        case AdAction::Loaded:
            return "Loaded";
        case AdAction::NoFill:
            return "NoFill";
        case AdAction::LoadFailed:
            return "LoadFailed";
        case AdAction::ShowRequested:
            return "ShowRequested";
        case AdAction::Opened:
            return "Opened";
        case AdAction::ShowFailed:
            return "ShowFailed";
        case AdAction::Impression:
            return "Impression";
        case AdAction::Paid:
            return "Paid";
        case AdAction::Clicked:
            return "Clicked";
        case AdAction::RewardEarned:
            return "RewardEarned";
        case AdAction::Closed:
            return "Closed";
        case AdAction::BannerShown:
            return "BannerShown";
        case AdAction::BannerHidden:
            return "BannerHidden";
        case AdAction::Destroyed:
            return "Destroyed";
    }
    return "Unknown";
}

// Returns a reference into this object, so writing through it changes the settings themselves;
// ApplyFill and ApplyKindMessage rely on that.
AdsSimulator::KindSettings& AdsSimulator::Settings::For(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return banner;
        case AdKind::Interstitial:
            return interstitial;
        case AdKind::RewardedInterstitial:
            return rewardedInterstitial;
        case AdKind::AppOpen:
            return appOpen;
    }
    // A reference must refer to something, so a value outside the enumerators falls back to the
    // banner settings.
    return banner;
}

const AdsSimulator::KindSettings& AdsSimulator::Settings::For(AdKind kind) const {
    // Casting const away is sound here because the other overload only selects a member and writes
    // nothing; the result is const again.
    return const_cast<Settings*>(this)->For(kind);
}

// Recursive, so that a thread already holding it, for example inside a Configure edit, can call
// other members without deadlocking.
std::recursive_mutex& AdsSimulator::Mutex() {
    static std::recursive_mutex m;
    return m;
}

// Returns a copy: later changes do not show in it, and editing it has no effect until SetSettings.
AdsSimulator::Settings AdsSimulator::GetSettings() {
    std::lock_guard lock(Mutex());
    return State().settings;
}

// Replaces everything. A change made by another thread between GetSettings and this call is lost;
// Configure edits in one locked step.
void AdsSimulator::SetSettings(const Settings& settings) {
    std::lock_guard lock(Mutex());
    State().settings = settings;
}

void AdsSimulator::Configure(const std::function<void(Settings&)>& edit) {
    std::lock_guard lock(Mutex());
    // The edit runs with the lock held, so it must not wait for a thread that needs the simulator.
    edit(State().settings);
}

bool AdsSimulator::isInitialized() {
    std::lock_guard lock(Mutex());
    return State().initialized;
}

int AdsSimulator::InitializeCalls() {
    std::lock_guard lock(Mutex());
    return State().initializeCalls;
}

std::vector<AdLoadRecord> AdsSimulator::Loads() {
    std::lock_guard lock(Mutex());
    return State().loads.ToVector();
}

std::vector<AdRecord> AdsSimulator::History() {
    std::lock_guard lock(Mutex());
    return State().history.ToVector();
}

int AdsSimulator::Count(AdKind kind, AdAction action) {
    std::lock_guard lock(Mutex());
    // Looks up with find, since operator[] would insert a zero entry for every question asked.
    // After 70 load requests of one kind the history holds at most 64 of them, but this returns
    // 70.
    auto it = State().counts.find({kind, action});
    return it == State().counts.end() ? 0 : it->second;
}

std::map<std::string, bool> AdsSimulator::ConsentMetaData() {
    std::lock_guard lock(Mutex());
    return State().metaData;
}

std::vector<std::pair<std::string, bool>> AdsSimulator::ConsentMetaDataCalls() {
    std::lock_guard lock(Mutex());
    return State().metaDataCalls.ToVector();
}

std::optional<ShownAd> AdsSimulator::AdOnScreen() {
    // The shared pointer keeps the ad alive while its details are copied, as ScreenAd has released
    // the lock by now.
    std::shared_ptr<FullScreenAd> ad = ScreenAd();
    if (!ad) return std::nullopt;
    return ShownAd{ad->kind(), ad->GetAdUnitID(), ad->isRewarded(), ad->rewardEarned()};
}

namespace {

// Where the SDK puts a banner on a screen of w x h pixels.
BannerPlacement Place(const BannerView& b, int w, int h) {
    // x and y count from the top left. A 320 x 50 banner at Bottom on a 1080 x 1920 screen gets x
    // = (1080 - 320) / 2 = 380 and y = 1920 - 50 = 1870. A banner wider than the screen gets a
    // negative centred x and hangs over both sides.
    const AdSize size = b.adSize();
    const int centreX = (w - size.width) / 2;
    const int right = w - size.width;
    const int bottom = h - size.height;
    // Starts as top centre; each case changes only the coordinates that differ from it.
    int x = centreX, y = 0;
    switch (b.adPosition()) {
        case AdPosition::Top:
            break;
        case AdPosition::Bottom:
            y = bottom;
            break;
        case AdPosition::TopLeft:
            x = 0;
            break;
        case AdPosition::TopRight:
            x = right;
            break;
        case AdPosition::BottomLeft:
            x = 0;
            y = bottom;
            break;
        case AdPosition::BottomRight:
            x = right;
            y = bottom;
            break;
        case AdPosition::Center:
            y = (h - size.height) / 2;
            break;
    }
    // Turns y around for the engine, whose boxes start at the lower edge: the Bottom example gives
    // 1920 - 1870 - 50 = 0, and the same banner at Top gives 1870.
    const Rect box(static_cast<float>(x), static_cast<float>(h - y - size.height),
                   static_cast<float>(size.width), static_cast<float>(size.height));
    return {b.GetAdUnitID(), size, b.adPosition(), x, y, box};
}

// The banners on screen, first made first, each with its placement.
std::vector<std::pair<std::shared_ptr<BannerView>, BannerPlacement>> OnScreen() {
    std::lock_guard lock(AdsSimulator::Mutex());
    const AdsSimulator::Settings& s = State().settings;
    // The screen the game draws on and reads touches from, so that a banner
    // covers and takes exactly what it hides.
    const int w = s.screenWidth > 0 ? s.screenWidth : Screen::width;
    // Each side falls back on its own, so a set width can go with the engine's height.
    const int h = s.screenHeight > 0 ? s.screenHeight : Screen::height;
    std::vector<std::pair<std::shared_ptr<BannerView>, BannerPlacement>> out;
    for (const std::weak_ptr<BannerView>& weak : State().banners) {
        // Gives null for a banner that no longer exists. The pointers returned keep the others
        // alive after the lock is released.
        std::shared_ptr<BannerView> b = weak.lock();
        if (b && b->isOnScreen()) out.emplace_back(b, Place(*b, w, h));
    }
    return out;
}

}  // namespace

std::vector<BannerPlacement> AdsSimulator::VisibleBanners() {
    std::vector<BannerPlacement> out;
    // The list is a temporary of this loop, so its placements can be moved out.
    for (auto& [view, placement] : OnScreen()) out.push_back(std::move(placement));
    return out;
}

bool AdsSimulator::TakeTouch(Vector2 screen) {
    const auto banners = OnScreen();
    // Where two overlap, the later one lies on top.
    auto hit = std::find_if(banners.rbegin(), banners.rend(),
                            [&](const auto& b) { return b.second.screenRect.Contains(screen); });
    // False leaves the press to the game.
    if (hit == banners.rend()) return false;
    const std::shared_ptr<BannerView>& view = hit->first;
    Debug::Log("ads: a touch at (" + std::to_string(static_cast<int>(screen.x)) + ", " +
               std::to_string(static_cast<int>(screen.y)) + ") went to the banner " +
               view->GetAdUnitID());
    // The click is counted at once, while the event follows through Deliver; a test can see the
    // count before any handler has run.
    Record(AdKind::Banner, view->GetAdUnitID(), AdAction::Clicked);
    // Held weakly so that a pending click does not prolong the banner's life. A banner gone or
    // destroyed by then gets no event.
    const std::weak_ptr<BannerView> weak = view;
    Deliver(0.0f, [weak] {
        if (auto b = weak.lock(); b && !b->isDestroyed()) b->OnAdClicked.Invoke();
    });
    return true;
}

// True means the reward has been posted, not that it has already been earned.
bool AdsSimulator::UserEarnReward() {
    std::shared_ptr<FullScreenAd> ad = ScreenAd();
    if (!ad || !ad->isRewarded() || ad->rewardEarned()) return false;
    // Captured as a shared pointer, so the ad survives until the callback has run.
    Deliver(0.0f, [ad] { ad->EarnRewardNow(); });
    return true;
}

// Applies to rewarded and other ads alike, whether or not a reward was earned.
bool AdsSimulator::UserClose() {
    std::shared_ptr<FullScreenAd> ad = ScreenAd();
    if (!ad) return false;
    Deliver(0.0f, [ad] { ad->CloseNow(); });
    return true;
}

bool AdsSimulator::UserClick() {
    std::shared_ptr<FullScreenAd> ad = ScreenAd();
    if (!ad) return false;
    Deliver(0.0f, [ad] { ad->ClickNow(); });
    return true;
}

void AdsSimulator::Reset() {
    // Stop the SDK first so that no callback runs into the fresh state.
    SdkScheduler::Cancel(SdkChannel::Ads);
    SdkScheduler::StopWorker();
    MobileAdsEventExecutor::Reset();
    SimState fresh;
    {
        std::lock_guard lock(Mutex());
        // Only the contents are exchanged, so State() still names the same object. Settings return
        // to their defaults and initialized to false.
        std::swap(State(), fresh);
    }
    // `fresh` now holds the old records and ad references; they go here,
    // outside the lock.
}

const std::vector<CommandLineOption>& AdsSimulator::Options() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<CommandLineOption> table = MakeOptions();
    return table;
}

bool AdsSimulator::ApplyOption(std::string_view name, std::string_view value) {
    return O::Apply(Options(), name, value);
}

std::vector<std::string> AdsSimulator::ApplyArgs(const std::vector<std::string>& args) {
    return O::Consume(Options(), args);
}

// History and count change under one lock, so a reader never finds one without the other. A pair
// seen for the first time starts from zero.
void AdsSimulator::Record(AdKind kind, const std::string& adUnitId, AdAction action) {
    std::lock_guard lock(Mutex());
    State().history.push_back({kind, adUnitId, action});
    ++State().counts[{kind, action}];
}

void AdsSimulator::RecordLoad(AdLoadRecord load) {
    std::lock_guard lock(Mutex());
    State().loads.push_back(std::move(load));
}

// Counts requests apart from MarkInitialized, so InitializeCalls can be 1 while isInitialized is
// still false.
void AdsSimulator::RecordInitialize() {
    std::lock_guard lock(Mutex());
    ++State().initializeCalls;
}

void AdsSimulator::MarkInitialized() {
    std::lock_guard lock(Mutex());
    State().initialized = true;
}

// Setting one key to true and then false leaves a single map entry, false, but two entries in the
// call list.
void AdsSimulator::RecordConsentMetaData(const std::string& key, bool value) {
    std::lock_guard lock(Mutex());
    State().metaData[key] = value;
    State().metaDataCalls.emplace_back(key, value);
}

void AdsSimulator::Deliver(float delaySeconds, std::function<void()> fn) {
    // Read when the callback is posted: switching workerThread later does not move callbacks
    // already waiting. GetSettings releases the lock before Post is called.
    const bool worker = GetSettings().workerThread;
    SdkScheduler::Post(SdkChannel::Ads, delaySeconds, std::move(fn), worker);
}

void AdsSimulator::RegisterBanner(const std::shared_ptr<BannerView>& banner) {
    std::lock_guard lock(Mutex());
    auto& list = State().banners;
    // Dropping dead entries here keeps the list from growing as banners come and go.
    std::erase_if(list, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
    // A banner registered again keeps its old place, and with it its position in the stacking
    // order.
    for (const auto& w : list)
        if (w.lock() == banner) return;
    list.push_back(banner);
}

bool AdsSimulator::TakeScreen(const std::shared_ptr<FullScreenAd>& ad) {
    std::lock_guard lock(Mutex());
    // Null when the slot is empty or its ad has been destroyed, so an ad that vanished without
    // releasing the screen does not block it.
    std::shared_ptr<FullScreenAd> current = State().screen.lock();
    // The ad that already holds the screen may take it again.
    if (current && current != ad) return false;
    State().screen = ad;
    return true;
}

void AdsSimulator::ReleaseScreen(const FullScreenAd* ad) {
    std::lock_guard lock(Mutex());
    // Only the holder can free the slot; a late release by another ad changes nothing. The raw
    // pointer is compared, never dereferenced.
    if (State().screen.lock().get() == ad) State().screen.reset();
}

std::shared_ptr<FullScreenAd> AdsSimulator::ScreenAd() {
    std::lock_guard lock(Mutex());
    return State().screen.lock();
}

}  // namespace platform::sdk
