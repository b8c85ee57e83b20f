// A simulated app-open ad, requested for a screen orientation.
#pragma once

#include "platform/sdk/FullScreenAd.h"

namespace platform::sdk {

class AppOpenAd : public FullScreenAd {
public:
    using LoadCallback =
        std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;

    static void Load(const std::string& adUnitId, AdOrientation orientation,
                     const AdRequest& request, LoadCallback callback);
    void Show() { ShowWith(nullptr); }

    // Made by Load.
    explicit AppOpenAd(std::string adUnitId) : FullScreenAd(AdKind::AppOpen, std::move(adUnitId)) {}
};

}  // namespace platform::sdk
