// What the simulated full-screen ads (interstitial, rewarded interstitial,
// app-open) share: loading through the simulator, the one-time show, and the
// full-screen events. An ad object exists only once a load has filled; it is
// shown at most once.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/AdRequest.h"
#include "platform/sdk/AdTypes.h"
#include "platform/sdk/Event.h"

namespace platform::sdk {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // Loaded, not yet shown and not destroyed.
    bool CanShowAd() const;
    // No further events; leaves the screen if it is on it.
    void Destroy();
    const std::string& GetAdUnitID() const { return adUnitId_; }
    AdKind kind() const { return kind_; }

    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<AdError> OnAdFullScreenContentFailed;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<AdValue> OnAdPaid;

    // Simulator side: the user's acts, run on the SDK's callback path.
    bool EarnRewardNow();
    bool CloseNow();
    void ClickNow();
    bool isShowing() const;
    bool isRewarded() const;
    bool rewardEarned() const;

protected:
    FullScreenAd(AdKind kind, std::string adUnitId) : kind_(kind), adUnitId_(std::move(adUnitId)) {}

    using Maker = std::function<std::shared_ptr<FullScreenAd>(const std::string& adUnitId)>;
    using Delivery = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadAdError>)>;
    // Records the request and, after the latency, hands the delivery a new ad,
    // or no ad and an error, or neither (no fill).
    static void LoadInto(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                         std::optional<AdOrientation> orientation, Maker make, Delivery deliver);
    // LoadInto for one concrete ad type: a fill makes an `Ad`, and `callback` gets it as one.
    template <class Ad>
    static void LoadAs(
        AdKind kind, const std::string& adUnitId, const AdRequest& request,
        std::optional<AdOrientation> orientation,
        std::function<void(std::shared_ptr<Ad>, std::optional<LoadAdError>)> callback) {
        LoadInto(
            kind, adUnitId, request, orientation,
            [](const std::string& id) { return std::make_shared<Ad>(id); },
            [callback = std::move(callback)](std::shared_ptr<FullScreenAd> ad,
                                             std::optional<LoadAdError> error) {
                if (callback)
                    callback(std::static_pointer_cast<Ad>(std::move(ad)), std::move(error));
            });
    }
    // `onReward` empty for an ad without reward.
    void ShowWith(std::function<void(Reward)> onReward);

private:
    enum class State { Ready, Showing, Used, Destroyed };

    AdKind kind_;
    std::string adUnitId_;
    State state_ = State::Ready;
    std::function<void(Reward)> onReward_;
    bool rewardEarned_ = false;
};

}  // namespace platform::sdk
