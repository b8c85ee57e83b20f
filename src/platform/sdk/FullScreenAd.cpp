/*
 * Drives a full-screen ad from load to close. LoadInto queues a callback that makes the ad or
 * reports why there is none; ShowWith moves the ad from Ready to Showing, then queues the opening
 * events and, with autoClose, a later reward and close. The user's acts do nothing unless the ad
 * is Showing, so a close still queued after Destroy raises no event. State changes happen under
 * the simulator's mutex, and events are raised after it is released.
 */
#include "platform/sdk/FullScreenAd.h"

#include <mutex>

#include "platform/sdk/AdsSimulator.h"

namespace platform::sdk {

void FullScreenAd::LoadInto(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                            std::optional<AdOrientation> orientation, Maker make,
                            Delivery deliver) {
    AdsSimulator::RecordLoad({kind, adUnitId, request, orientation});
    AdsSimulator::Record(kind, adUnitId, AdAction::LoadRequested);
    // The outcome is captured with the request, so settings changed during the latency do not
    // affect this load.
    const AdsSimulator::Settings s = AdsSimulator::GetSettings();
    const AdsSimulator::KindSettings k = s.For(kind);
    AdsSimulator::Deliver(s.latencySeconds, [kind, adUnitId, k, make = std::move(make),
                                             deliver = std::move(deliver)] {
        if (!k.loadError.empty()) {
            AdsSimulator::Record(kind, adUnitId, AdAction::LoadFailed);
            if (deliver) deliver(nullptr, LoadAdError(k.loadErrorCode, k.loadError));
        } else if (!k.fill) {
            // No fill delivers neither ad nor error, so a caller must test the ad pointer and not
            // only the error.
            AdsSimulator::Record(kind, adUnitId, AdAction::NoFill);
            if (deliver) deliver(nullptr, std::nullopt);
        } else {
            std::shared_ptr<FullScreenAd> ad = make(adUnitId);
            AdsSimulator::Record(kind, adUnitId, AdAction::Loaded);
            if (deliver) deliver(std::move(ad), std::nullopt);
        }
    });
}

bool FullScreenAd::CanShowAd() const {
    std::lock_guard lock(AdsSimulator::Mutex());
    return state_ == State::Ready;
}

bool FullScreenAd::isShowing() const {
    std::lock_guard lock(AdsSimulator::Mutex());
    return state_ == State::Showing;
}

bool FullScreenAd::isRewarded() const {
    std::lock_guard lock(AdsSimulator::Mutex());
    // Follows the stored handler, not the ad's type: false before a show, true once a show with a
    // handler has started, and false again after Destroy.
    return static_cast<bool>(onReward_);
}

bool FullScreenAd::rewardEarned() const {
    std::lock_guard lock(AdsSimulator::Mutex());
    return rewardEarned_;
}

void FullScreenAd::Destroy() {
    {
        std::lock_guard lock(AdsSimulator::Mutex());
        if (state_ == State::Destroyed) return;
        state_ = State::Destroyed;
        // Also frees whatever the handler captured.
        onReward_ = nullptr;
        AdsSimulator::ReleaseScreen(this);
    }
    AdsSimulator::Record(kind_, adUnitId_, AdAction::Destroyed);
}

void FullScreenAd::ShowWith(std::function<void(Reward)> onReward) {
    // Throws bad_weak_ptr unless a shared_ptr owns the ad, as with those LoadAs makes. The queued
    // callbacks hold self, so the ad outlives a caller that drops it during the show.
    std::shared_ptr<FullScreenAd> self = shared_from_this();
    const AdsSimulator::Settings s = AdsSimulator::GetSettings();
    std::optional<AdError> failure;
    {
        std::lock_guard lock(AdsSimulator::Mutex());
        AdsSimulator::Record(kind_, adUnitId_, AdAction::ShowRequested);
        // The screen is asked for last, so a show that fails for another reason never holds it.
        if (state_ == State::Destroyed) {
            failure = AdError(kErrorCodeNotReady, "The ad has been destroyed.");
        } else if (state_ != State::Ready) {
            failure = AdError(kErrorCodeAdAlreadyUsed, "The ad has already been shown.");
        } else if (!s.For(kind_).showError.empty()) {
            // A failed show uses the ad up, as on the real SDK.
            state_ = State::Used;
            failure = AdError(kErrorCodeInternalError, s.For(kind_).showError);
        } else if (!AdsSimulator::TakeScreen(self)) {
            // state_ stays Ready here, so the same ad can be shown again later, unlike after a
            // showError.
            failure =
                AdError(kErrorCodeAppNotForeground, "Another full-screen ad is already showing.");
        } else {
            state_ = State::Showing;
            onReward_ = std::move(onReward);
            rewardEarned_ = false;
        }
    }
    if (failure) {
        AdsSimulator::Deliver(0.0f, [self, error = *failure] {
            AdsSimulator::Record(self->kind_, self->adUnitId_, AdAction::ShowFailed);
            self->OnAdFullScreenContentFailed.Invoke(error);
        });
        return;
    }
    const AdValue paid{AdValue::PrecisionType::Estimated, s.paidValueMicros, s.paidCurrency};
    AdsSimulator::Deliver(0.0f, [self, paid, click = s.clickOnShow] {
        // The ad may have been closed or destroyed since ShowWith returned; then none of the
        // opening events is raised.
        if (!self->isShowing()) return;
        AdsSimulator::Record(self->kind_, self->adUnitId_, AdAction::Opened);
        self->OnAdFullScreenContentOpened.Invoke();
        AdsSimulator::Record(self->kind_, self->adUnitId_, AdAction::Impression);
        self->OnAdImpressionRecorded.Invoke();
        AdsSimulator::Record(self->kind_, self->adUnitId_, AdAction::Paid);
        self->OnAdPaid.Invoke(paid);
        // ClickNow tests the state again, so if a handler above closed the ad, no click follows.
        if (click) self->ClickNow();
    });
    if (s.autoClose) {
        // The reward must precede the close, because EarnRewardNow works only while Showing. For
        // an ad without a reward handler it returns false and the close still follows.
        AdsSimulator::Deliver(s.showSeconds, [self, earn = s.earnReward] {
            if (earn) self->EarnRewardNow();
            self->CloseNow();
        });
    }
}

bool FullScreenAd::EarnRewardNow() {
    std::function<void(Reward)> handler;
    {
        std::lock_guard lock(AdsSimulator::Mutex());
        // The rewardEarned_ test limits a show to one reward, however often this is called.
        if (state_ != State::Showing || !onReward_ || rewardEarned_) return false;
        rewardEarned_ = true;
        // Copied so that it can run outside the lock and survive a Destroy that clears onReward_
        // meanwhile.
        handler = onReward_;
    }
    // Read now, so the reward's type and amount are those in force when it is earned, not when the
    // show began.
    const AdsSimulator::Settings s = AdsSimulator::GetSettings();
    AdsSimulator::Record(kind_, adUnitId_, AdAction::RewardEarned);
    handler(Reward{s.rewardType, s.rewardAmount});
    return true;
}

bool FullScreenAd::CloseNow() {
    {
        std::lock_guard lock(AdsSimulator::Mutex());
        if (state_ != State::Showing) return false;
        // Leaving Showing under the lock lets only one of two competing closes raise the event,
        // and a handler that shows another ad runs after the screen has been released.
        state_ = State::Used;
        AdsSimulator::ReleaseScreen(this);
    }
    AdsSimulator::Record(kind_, adUnitId_, AdAction::Closed);
    OnAdFullScreenContentClosed.Invoke();
    return true;
}

void FullScreenAd::ClickNow() {
    if (!isShowing()) return;
    AdsSimulator::Record(kind_, adUnitId_, AdAction::Clicked);
    OnAdClicked.Invoke();
}

}  // namespace platform::sdk
