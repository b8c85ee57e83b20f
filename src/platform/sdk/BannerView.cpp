/*
 * Takes a banner through load, show, hide and destroy, reporting the steps to AdsSimulator and
 * raising the view's events. LoadAd captures the outcome and queues FinishLoad, which settles the
 * state and, if the view is on screen, goes on to the impression and paid events. The loaded,
 * visible and destroyed flags are guarded by the simulator's mutex, which these methods release
 * before they raise an event.
 */
#include "platform/sdk/BannerView.h"

#include <mutex>

#include "platform/core/Debug.h"
#include "platform/sdk/AdsSimulator.h"

namespace platform::sdk {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

BannerView::~BannerView() = default;

void BannerView::LoadAd(const AdRequest& request) {
    std::weak_ptr<BannerView> self = weak_from_this();
    // weak_from_this is empty for a view that no shared_ptr owns. Testing it here gives a logged
    // no-op where shared_from_this below would throw bad_weak_ptr.
    if (self.expired()) {
        Debug::LogError("BannerView: LoadAd on a view not made with std::make_shared; ignored");
        return;
    }
    if (isDestroyed()) {
        Debug::LogWarning("BannerView: LoadAd after Destroy; ignored");
        return;
    }
    AdsSimulator::RegisterBanner(shared_from_this());
    AdsSimulator::RecordLoad({AdKind::Banner, adUnitId_, request, std::nullopt});
    AdsSimulator::Record(AdKind::Banner, adUnitId_, AdAction::LoadRequested);
    // The outcome is fixed when the request leaves, as a real network answer
    // does not change with later settings.
    const AdsSimulator::Settings s = AdsSimulator::GetSettings();
    const bool filled = s.banner.fill;
    const std::string error = s.banner.loadError;
    const int code = s.banner.loadErrorCode;
    // The callback holds a weak reference, so it does not keep the view alive; if the view is gone
    // when the latency ends, lock() gives null and no event is raised.
    AdsSimulator::Deliver(s.latencySeconds, [self, filled, error, code] {
        if (auto view = self.lock()) view->FinishLoad(filled, error, code);
    });
}

void BannerView::FinishLoad(bool filled, const std::string& error, int code) {
    std::optional<LoadAdError> failure;
    {
        std::lock_guard lock(AdsSimulator::Mutex());
        // Destroy may have come during the latency. The test shares one lock with the write to
        // loaded_, so a destroyed view cannot turn loaded again.
        if (destroyed_) return;
        // An error text outranks fill: fill true with a non-empty error still fails with `code`,
        // while fill false with an empty error gives kErrorCodeNoFill.
        if (!error.empty())
            failure = LoadAdError(code, error);
        else if (!filled)
            failure = LoadAdError(kErrorCodeNoFill, "No fill.");
        else
            loaded_ = true;
    }
    if (failure) {
        AdsSimulator::Record(AdKind::Banner, adUnitId_,
                             error.empty() ? AdAction::NoFill : AdAction::LoadFailed);
        OnBannerAdLoadFailed.Invoke(*failure);
        return;
    }
    AdsSimulator::Record(AdKind::Banner, adUnitId_, AdAction::Loaded);
    OnBannerAdLoaded.Invoke();
    // A banner counts an impression when it is actually on screen; a handler
    // that hides it on load (as the game's do) prevents that.
    if (!isOnScreen()) return;
    // Read afresh, so the paid value is the one in force at delivery, unlike the outcome, which
    // LoadAd captured.
    const AdsSimulator::Settings s = AdsSimulator::GetSettings();
    AdsSimulator::Record(AdKind::Banner, adUnitId_, AdAction::Impression);
    OnAdImpressionRecorded.Invoke();
    AdsSimulator::Record(AdKind::Banner, adUnitId_, AdAction::Paid);
    OnAdPaid.Invoke(AdValue{AdValue::PrecisionType::Estimated, s.paidValueMicros, s.paidCurrency});
}

void BannerView::Show() {
    {
        std::lock_guard lock(AdsSimulator::Mutex());
        if (destroyed_) return;
        // Only the flag changes here. A hidden view shown during the latency still gets its
        // impression from FinishLoad; one shown after FinishLoad has returned gets none from that
        // load.
        visible_ = true;
    }
    AdsSimulator::Record(AdKind::Banner, adUnitId_, AdAction::BannerShown);
}

void BannerView::Hide() {
    {
        std::lock_guard lock(AdsSimulator::Mutex());
        if (destroyed_) return;
        visible_ = false;
    }
    AdsSimulator::Record(AdKind::Banner, adUnitId_, AdAction::BannerHidden);
}

void BannerView::Destroy() {
    {
        std::lock_guard lock(AdsSimulator::Mutex());
        if (destroyed_) return;
        destroyed_ = true;
        // Cleared as well because isVisible and isLoaded do not look at destroyed_.
        visible_ = false;
        loaded_ = false;
    }
    AdsSimulator::Record(AdKind::Banner, adUnitId_, AdAction::Destroyed);
}

bool BannerView::isLoaded() const {
    std::lock_guard lock(AdsSimulator::Mutex());
    return loaded_;
}

bool BannerView::isVisible() const {
    std::lock_guard lock(AdsSimulator::Mutex());
    return visible_;
}

bool BannerView::isDestroyed() const {
    std::lock_guard lock(AdsSimulator::Mutex());
    return destroyed_;
}

bool BannerView::isOnScreen() const {
    std::lock_guard lock(AdsSimulator::Mutex());
    return loaded_ && visible_ && !destroyed_;
}

}  // namespace platform::sdk
