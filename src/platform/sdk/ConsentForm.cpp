/*
 * Plays a consent form against ConsentSimulator: a delayed load, one show, and a dismissal that
 * writes the chosen status back. Show keeps its callback in the form until Dismiss runs it, called
 * either by the timed auto-dismiss or by ConsentSimulator::UserDismiss.
 */
#include "platform/sdk/ConsentForm.h"

#include "platform/sdk/ConsentSimulator.h"
#include "platform/sdk/SdkScheduler.h"

namespace platform::sdk {

void ConsentForm::Load(LoadCallback onLoaded) {
    ConsentSimulator::RecordFormLoad();
    // Errors and latency are fixed here, but form availability is read when the callback runs, so
    // an update that finishes in between still counts.
    const ConsentSimulator::Settings s = ConsentSimulator::settings;
    SdkScheduler::Post(SdkChannel::Consent, s.latencySeconds, [s, onLoaded = std::move(onLoaded)] {
        if (!onLoaded) return;
        if (!s.loadError.empty())
            onLoaded(nullptr, FormError{kFormErrorInternal, s.loadError});
        else if (!ConsentSimulator::SdkFormAvailable())
            onLoaded(nullptr, FormError{kFormErrorUnavailable, "No available form can be built."});
        else
            onLoaded(std::make_shared<ConsentForm>(), std::nullopt);
    });
}

void ConsentForm::Show(DismissCallback onDismissed) {
    std::shared_ptr<ConsentForm> self = shared_from_this();
    const ConsentSimulator::Settings s = ConsentSimulator::settings;
    std::optional<FormError> failure;
    if (used_)
        failure = FormError{kFormErrorAlreadyUsed, "The consent form has already been shown."};
    else if (!s.showError.empty())
        failure = FormError{kFormErrorInternal, s.showError};
    // Set on failure too: a show that fails with showError uses the form up, and the next Show
    // reports kFormErrorAlreadyUsed.
    used_ = true;
    if (failure) {
        SdkScheduler::Post(SdkChannel::Consent, 0.0f,
                           [onDismissed = std::move(onDismissed), error = *failure] {
                               if (onDismissed) onDismissed(error);
                           });
        return;
    }
    showing_ = true;
    onDismissed_ = std::move(onDismissed);
    ConsentSimulator::SetFormOnScreen(self);
    if (s.autoDismiss) {
        // Holding self keeps the form alive until the timer fires. If the user answered first,
        // Dismiss finds showing_ false and changes nothing.
        SdkScheduler::Post(SdkChannel::Consent, s.formSeconds,
                           [self, chosen = s.statusAfterForm] { self->Dismiss(chosen); });
    }
}

bool ConsentForm::Dismiss(ConsentStatus chosen) {
    if (!showing_) return false;
    showing_ = false;
    ConsentSimulator::SetFormOnScreen(nullptr);
    ConsentSimulator::SetSdkState(chosen, ConsentSimulator::SdkFormAvailable());
    // All state is settled before the callback runs, so it already sees the new status. The
    // explicit null is needed because a moved-from std::function has an unspecified value.
    DismissCallback cb = std::move(onDismissed_);
    onDismissed_ = nullptr;
    if (cb) cb(std::nullopt);
    return true;
}

}  // namespace platform::sdk
