#include "platform/sdk/AppOpenAd.h"

namespace platform::sdk {

void AppOpenAd::Load(const std::string& adUnitId, AdOrientation orientation,
                     const AdRequest& request, LoadCallback callback) {
    LoadInto(
        AdKind::AppOpen, adUnitId, request, orientation,
        [](const std::string& id) { return std::make_shared<AppOpenAd>(id); },
        [callback = std::move(callback)](std::shared_ptr<FullScreenAd> ad,
                                         std::optional<LoadAdError> error) {
            if (callback)
                callback(std::static_pointer_cast<AppOpenAd>(std::move(ad)), std::move(error));
        });
}

}  // namespace platform::sdk
