// The mediation network's adapter, as far as the game reaches it: the consent
// metadata it forwards to the network ("gdpr.consent", "privacy.consent").
#pragma once

#include <string>

namespace platform::sdk {

class MediationAdapter {
public:
    MediationAdapter() = delete;
    static void SetConsentMetaData(const std::string& key, bool value);
};

}  // namespace platform::sdk
