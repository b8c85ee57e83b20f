/*
 * Forwards an app-open load to the shared full-screen path, with the orientation that path takes
 * as optional.
 */
#include "platform/sdk/AppOpenAd.h"

namespace platform::sdk {

void AppOpenAd::Load(const std::string& adUnitId, AdOrientation orientation,
                     const AdRequest& request, LoadCallback callback) {
    LoadAs<AppOpenAd>(AdKind::AppOpen, adUnitId, request, orientation, std::move(callback));
}

}  // namespace platform::sdk
