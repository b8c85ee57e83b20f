/*
 * Updates and answers consent queries without state of its own; everything is held in
 * ConsentSimulator. A successful Update writes status and form availability there before it calls
 * back, and a failed one leaves both as they were, so callers read them after the callback.
 */
#include "platform/sdk/ConsentInformation.h"

#include "platform/sdk/ConsentSimulator.h"
#include "platform/sdk/SdkScheduler.h"

namespace platform::sdk {

std::string_view ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "Unknown";
}

void ConsentInformation::Update(const ConsentRequestParameters& request,
                                std::function<void(std::optional<FormError>)> onUpdated) {
    ConsentSimulator::RecordUpdate(request);
    // Copied at the call, so settings changed during the latency do not alter this answer; the
    // user's current status is read later, in the callback.
    const ConsentSimulator::Settings s = ConsentSimulator::settings;
    SdkScheduler::Post(
        SdkChannel::Consent, s.latencySeconds, [s, onUpdated = std::move(onUpdated)] {
            if (!s.updateError.empty()) {
                if (onUpdated) onUpdated(FormError{kFormErrorInternal, s.updateError});
                return;
            }
            ConsentStatus now = ConsentSimulator::SdkStatus();
            // A user who has answered stays answered while the service still asks
            // for consent; otherwise the service's word stands.
            if (!(now == ConsentStatus::Obtained && s.statusOnUpdate == ConsentStatus::Required))
                now = s.statusOnUpdate;
            ConsentSimulator::SetSdkState(now, s.formAvailable);
            if (onUpdated) onUpdated(std::nullopt);
        });
}

ConsentStatus ConsentInformation::consentStatus() {
    return ConsentSimulator::SdkStatus();
}

bool ConsentInformation::IsConsentFormAvailable() {
    return ConsentSimulator::SdkFormAvailable();
}

bool ConsentInformation::CanRequestAds() {
    const ConsentStatus s = consentStatus();
    return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

void ConsentInformation::Reset() {
    // An update already posted is not cancelled and can still write its status afterwards.
    ConsentSimulator::SetSdkState(ConsentStatus::Unknown, false);
}

}  // namespace platform::sdk
