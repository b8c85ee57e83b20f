// A consent form of the simulated consent SDK. Loaded after an update that
// found a form available; each loaded form can be shown once.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/sdk/ConsentTypes.h"

namespace platform::sdk {

class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
public:
    using LoadCallback =
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;
    using DismissCallback = std::function<void(std::optional<FormError>)>;

    static void Load(LoadCallback onLoaded);
    // The callback runs when the user has dismissed the form (or at once, with an
    // error, when it cannot be shown).
    void Show(DismissCallback onDismissed);

    // Simulator side: the user's answer; the status it leaves behind.
    bool Dismiss(ConsentStatus chosen);
    bool isShowing() const { return showing_; }

    // Made by Load.
    ConsentForm() = default;

private:
    bool used_ = false;
    bool showing_ = false;
    DismissCallback onDismissed_;
};

}  // namespace platform::sdk
