#include "platform/sdk/InterstitialAd.h"

namespace platform::sdk {

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request,
                          LoadCallback callback) {
    LoadInto(
        AdKind::Interstitial, adUnitId, request, std::nullopt,
        [](const std::string& id) { return std::make_shared<InterstitialAd>(id); },
        [callback = std::move(callback)](std::shared_ptr<FullScreenAd> ad,
                                         std::optional<LoadAdError> error) {
            if (callback)
                callback(std::static_pointer_cast<InterstitialAd>(std::move(ad)), std::move(error));
        });
}

}  // namespace platform::sdk
