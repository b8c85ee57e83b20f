/*
 * Passes consent key and value pairs straight to AdsSimulator and keeps no state here.
 */
#include "platform/sdk/MediationAdapter.h"

#include "platform/sdk/AdsSimulator.h"

namespace platform::sdk {

void MediationAdapter::SetConsentMetaData(const std::string& key, bool value) {
    AdsSimulator::RecordConsentMetaData(key, value);
}

}  // namespace platform::sdk
