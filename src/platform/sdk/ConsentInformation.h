// The consent SDK's view of the user: updated from the consent service, then
// read to decide whether a form must be shown. Main thread; the update's
// callback comes after the SDK's latency from SdkScheduler::Tick.
#pragma once

#include <functional>
#include <optional>

#include "platform/sdk/ConsentTypes.h"

namespace platform::sdk {

class ConsentInformation {
public:
    ConsentInformation() = delete;

    // The callback gets an error, or none when the information is up to date.
    static void Update(const ConsentRequestParameters& request,
                       std::function<void(std::optional<FormError>)> onUpdated);
    static ConsentStatus consentStatus();
    static bool IsConsentFormAvailable();
    // Ads may be requested once consent is obtained or not required.
    static bool CanRequestAds();
    // The SDK's own reset: forgets the user's answer (status Unknown, no form).
    static void Reset();
};

}  // namespace platform::sdk
