// Switches and records of the simulated consent SDK (ConsentInformation,
// ConsentForm). Main thread: its callbacks come from SdkScheduler::Tick.
//
// An update reports statusOnUpdate (a user who already answered stays
// Obtained) and formAvailable, or fails with updateError. A shown form is
// answered by the user: headless after formSeconds with statusAfterForm; with
// autoDismiss off it stays until the front end calls UserDismiss.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/CommandLineOptions.h"
#include "platform/sdk/ConsentTypes.h"

namespace platform::sdk {

class ConsentForm;

class ConsentSimulator {
public:
    ConsentSimulator() = delete;

    struct Settings {
        ConsentStatus statusOnUpdate = ConsentStatus::Required;
        bool formAvailable = true;
        std::string updateError;  // non-empty: the update fails with it
        std::string loadError;    // non-empty: form loads fail with it
        std::string showError;    // non-empty: form shows fail with it
        ConsentStatus statusAfterForm = ConsentStatus::Obtained;
        float latencySeconds = 0.1f;
        bool autoDismiss = true;
        float formSeconds = 0.5f;
    };
    static Settings settings;

    static int UpdateCalls();
    static std::optional<ConsentRequestParameters> LastRequest();
    static int FormLoads();
    static int FormShows();
    static std::shared_ptr<ConsentForm> FormOnScreen();
    // The user answers the shown form; false when none is shown.
    static bool UserDismiss(ConsentStatus chosen = ConsentStatus::Obtained);

    // Settings, records and the SDK's consent state back to their start; the
    // SDK's pending callbacks dropped.
    static void Reset();

    // --consent-status unknown|notrequired|required|obtained, --consent-no-form,
    // --consent-update-error MESSAGE, --consent-load-error MESSAGE,
    // --consent-show-error MESSAGE, --consent-latency S.
    static bool ApplyOption(std::string_view name, std::string_view value);
    static std::vector<std::string> ApplyArgs(const std::vector<std::string>& args);
    static const std::vector<CommandLineOption>& Options();

    // SDK side.
    static void RecordUpdate(const ConsentRequestParameters& request);
    static void RecordFormLoad();
    static ConsentStatus SdkStatus();
    static bool SdkFormAvailable();
    static void SetSdkState(ConsentStatus status, bool formAvailable);
    static void SetFormOnScreen(std::shared_ptr<ConsentForm> form);
};

// Defined out of the class: the nested type must be complete first.
inline ConsentSimulator::Settings ConsentSimulator::settings{};

}  // namespace platform::sdk
