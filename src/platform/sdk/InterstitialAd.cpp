/*
 * Loads interstitial ads through the shared LoadAs path, passing no value for its optional fourth
 * argument.
 */
#include "platform/sdk/InterstitialAd.h"

namespace platform::sdk {

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request,
                          LoadCallback callback) {
    LoadAs<InterstitialAd>(AdKind::Interstitial, adUnitId, request, std::nullopt,
                           std::move(callback));
}

}  // namespace platform::sdk
