// A simulated rewarded interstitial ad. The reward callback passed to Show runs
// when the user has watched enough to earn the reward, before the closed event;
// a user who closes early gets no call.
#pragma once

#include "platform/sdk/FullScreenAd.h"

namespace platform::sdk {

class RewardedInterstitialAd : public FullScreenAd {
public:
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<LoadAdError>)>;

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show(std::function<void(Reward)> onUserEarnedReward);
    // The reward this ad pays.
    Reward GetRewardItem() const;

    // Made by Load.
    explicit RewardedInterstitialAd(std::string adUnitId)
        : FullScreenAd(AdKind::RewardedInterstitial, std::move(adUnitId)) {}
};

}  // namespace platform::sdk
