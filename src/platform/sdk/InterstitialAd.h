// A simulated interstitial ad.
//
//   InterstitialAd::Load(id, request, [](std::shared_ptr<InterstitialAd> ad,
//   std::optional<LoadAdError> error) {
//       if (error) ...; else if (!ad) ...; else ad->OnAdFullScreenContentClosed += ...;
//   });
#pragma once

#include "platform/sdk/FullScreenAd.h"

namespace platform::sdk {

class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback =
        std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show() { ShowWith(nullptr); }

    // Made by Load.
    explicit InterstitialAd(std::string adUnitId)
        : FullScreenAd(AdKind::Interstitial, std::move(adUnitId)) {}
};

}  // namespace platform::sdk
