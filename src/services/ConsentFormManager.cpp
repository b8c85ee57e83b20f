/*
 * Chains three asynchronous SDK calls, update, load and show, each started from the callback of
 * the one before it. The callbacks hold a Ref to the component instead of a bare pointer and do
 * nothing once it no longer yields an object. A dismissal without error leads back to the load
 * step, so the chain goes round until an error or a consent status other than Required ends it.
 */
#include "services/ConsentFormManager.h"

#include "platform/core/Debug.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/sdk/ConsentInformation.h"

using platform::Debug;
using platform::Ref;
namespace sdk = platform::sdk;

void ConsentFormManager::Start() {
    sdk::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    if (TestBool) {
        sdk::ConsentDebugSettings debug;
        debug.debugGeography = sdk::DebugGeography::EEA;
        debug.testDeviceHashedIds.push_back(TestDeviceHashedId);
        request.consentDebugSettings = debug;
    }
    // The SDK answers later; by then this component may be gone with its scene.
    const Ref<ConsentFormManager> self(this);
    sdk::ConsentInformation::Update(request, [self](std::optional<sdk::FormError> error) {
        if (ConsentFormManager* m = self.get()) m->OnConsentInfoUpdated(error);
    });
}

void ConsentFormManager::OnConsentInfoUpdated(const std::optional<sdk::FormError>& error) {
    if (error) {
        Debug::LogError(error->message);
        return;
    }
    // Guards the first load only; the reload after a dismissal calls LoadForm directly.
    if (sdk::ConsentInformation::IsConsentFormAvailable()) LoadForm();
}

void ConsentFormManager::LoadForm() {
    const Ref<ConsentFormManager> self(this);
    sdk::ConsentForm::Load(
        [self](std::shared_ptr<sdk::ConsentForm> form, std::optional<sdk::FormError> error) {
            if (ConsentFormManager* m = self.get()) m->OnLoadConsentForm(std::move(form), error);
        });
}

void ConsentFormManager::OnLoadConsentForm(std::shared_ptr<sdk::ConsentForm> form,
                                           const std::optional<sdk::FormError>& error) {
    if (error) {
        Debug::Log(error->message);
        return;
    }
    // Stored before the status test, so the form is kept even when consent is not required and
    // nothing is shown. A later load replaces it.
    _consentForm = std::move(form);
    if (sdk::ConsentInformation::consentStatus() != sdk::ConsentStatus::Required) return;
    const Ref<ConsentFormManager> self(this);
    _consentForm->Show([self](std::optional<sdk::FormError> dismissError) {
        if (ConsentFormManager* m = self.get()) m->OnShowForm(dismissError);
    });
}

void ConsentFormManager::OnShowForm(const std::optional<sdk::FormError>& error) {
    if (error) {
        Debug::Log(error->message);
        return;
    }
    // Loaded again, it is shown again only while consent is still required.
    LoadForm();
}

void ConsentFormManager::Reflect(platform::ComponentBuilder<ConsentFormManager>& r) {
    r.FIELD(TestBool);
    r.FIELD(TestDeviceHashedId);
}
