#include "platform/sdk/RewardedInterstitialAd.h"

#include "platform/sdk/AdsSimulator.h"

namespace platform::sdk {

void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest& request,
                                  LoadCallback callback) {
    LoadAs<RewardedInterstitialAd>(AdKind::RewardedInterstitial, adUnitId, request, std::nullopt,
                                   std::move(callback));
}

void RewardedInterstitialAd::Show(std::function<void(Reward)> onUserEarnedReward) {
    // A show without a handler still counts as rewarded for the user; the SDK
    // simply has no one to tell.
    ShowWith(onUserEarnedReward ? std::move(onUserEarnedReward) : [](Reward) {});
}

Reward RewardedInterstitialAd::GetRewardItem() const {
    const AdsSimulator::Settings s = AdsSimulator::GetSettings();
    return Reward{s.rewardType, s.rewardAmount};
}

}  // namespace platform::sdk
