// The user-consent form, asked for once per app start from the first scene:
// the consent information is brought up to date, the form is loaded when the
// consent service has one, and shown while consent is required. A dismissed
// form is loaded again, so that it comes back for as long as the answer is
// still missing. Errors are logged and end the flow for this run; the answer
// itself stays with the consent SDK.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/ConsentTypes.h"

class ConsentFormManager : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(ConsentFormManager);
    std::shared_ptr<platform::sdk::ConsentForm> _consentForm;
    // Test mode: the request claims the European Economic Area and registers
    // TestDeviceHashedId as a test device.
    bool TestBool = false;
    std::string TestDeviceHashedId = "TEST-DEVICE-HASHED-ID";

    void Start() override;
    void LoadForm();

private:
    void OnConsentInfoUpdated(const std::optional<platform::sdk::FormError>& error);
    void OnLoadConsentForm(std::shared_ptr<platform::sdk::ConsentForm> form,
                           const std::optional<platform::sdk::FormError>& error);
    void OnShowForm(const std::optional<platform::sdk::FormError>& error);
};
