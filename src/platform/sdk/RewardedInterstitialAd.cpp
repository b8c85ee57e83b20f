#include "platform/sdk/RewardedInterstitialAd.h"

#include "platform/sdk/AdsSimulator.h"

namespace platform::sdk {

void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest& request,
                                  LoadCallback callback) {
    LoadInto(
        AdKind::RewardedInterstitial, adUnitId, request, std::nullopt,
        [](const std::string& id) { return std::make_shared<RewardedInterstitialAd>(id); },
        [callback = std::move(callback)](std::shared_ptr<FullScreenAd> ad,
                                         std::optional<LoadAdError> error) {
            if (callback)
                callback(std::static_pointer_cast<RewardedInterstitialAd>(std::move(ad)),
                         std::move(error));
        });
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
