// Value types of the simulated user-consent SDK.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdk {

// Unknown is the state at the start and after a reset. Only NotRequired and Obtained let
// CanRequestAds return true.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
std::string_view ConsentStatusName(ConsentStatus status);

enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> consentDebugSettings;
};

// Unscoped, so a code goes into FormError::errorCode without a cast.
enum FormErrorCode : int {
    kFormErrorInternal = 1,
    kFormErrorUnavailable = 2,
    kFormErrorAlreadyUsed = 3,
};

// Success is an empty optional in the callbacks, so even a default-built FormError means failure.
struct FormError {
    int errorCode = kFormErrorInternal;
    std::string message;
};

}  // namespace platform::sdk
