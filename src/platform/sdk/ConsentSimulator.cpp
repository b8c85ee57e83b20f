/*
 * Keeps the consent SDK's records and state in one static struct and turns command-line options
 * into the public settings. ConsentInformation and ConsentForm record their calls and write status
 * through the SDK-side functions, then read the same state back. Nothing here locks, so all of it
 * belongs on one thread.
 */
#include "platform/sdk/ConsentSimulator.h"

#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/SdkScheduler.h"

namespace platform::sdk {
namespace {

using O = CommandLineOptions;

// What has happened and what the SDK now believes, as opposed to Settings, which say how it will
// answer. onScreen owns the shown form, keeping it alive until it is dismissed or Reset replaces
// the struct.
struct ConsentState {
    int updateCalls = 0;
    std::optional<ConsentRequestParameters> lastRequest;
    int formLoads = 0;
    int formShows = 0;
    std::shared_ptr<ConsentForm> onScreen;
    ConsentStatus status = ConsentStatus::Unknown;
    bool formAvailable = false;
};

ConsentState& State() {
    // Built on first use, so it is ready even when called while another file's statics are being
    // initialised.
    static ConsentState s;
    return s;
}

// Text that matches no name gives nullopt, on which the option handler returns false and leaves
// statusOnUpdate as it was.
std::optional<ConsentStatus> ParseStatus(std::string_view v) {
    std::string s = O::Lower(v);
    if (s == "unknown") return ConsentStatus::Unknown;
    if (s == "notrequired" || s == "not-required") return ConsentStatus::NotRequired;
    if (s == "required") return ConsentStatus::Required;
    if (s == "obtained") return ConsentStatus::Obtained;
    return std::nullopt;
}

// Takes a pointer to member, so the three error options share one handler and differ only in the
// string they write.
CommandLineOption MessageOption(const char* name, const char* help,
                                std::string ConsentSimulator::Settings::*field) {
    return {name, true, help, [field](std::string_view v) {
                // An empty string in these settings means no failure, so an option given without
                // text needs a default message to take effect.
                ConsentSimulator::settings.*field = v.empty() ? "Consent error." : std::string(v);
                return true;
            }};
}

std::vector<CommandLineOption> MakeOptions() {
    return {
        {"consent-status", true,
         "unknown|notrequired|required|obtained  status the consent update reports",
         [](std::string_view v) {
             auto s = ParseStatus(v);
             if (!s) return false;
             ConsentSimulator::settings.statusOnUpdate = *s;
             return true;
         }},
        {"consent-no-form", false, "  the consent service has no form",
         [](std::string_view v) {
             auto on = O::ParseBool(v);
             if (!on) return false;
             // The option is the opposite of the setting: a parsed true makes formAvailable false,
             // and a parsed false makes it true.
             ConsentSimulator::settings.formAvailable = !*on;
             return true;
         }},
        MessageOption("consent-update-error", "MESSAGE  the consent update fails",
                      &ConsentSimulator::Settings::updateError),
        MessageOption("consent-load-error", "MESSAGE  consent form loads fail",
                      &ConsentSimulator::Settings::loadError),
        MessageOption("consent-show-error", "MESSAGE  consent form shows fail",
                      &ConsentSimulator::Settings::showError),
        {"consent-latency", true, "SECONDS  time the consent SDK takes to answer",
         [](std::string_view v) {
             auto f = O::ParseSeconds(v);
             if (!f) return false;
             ConsentSimulator::settings.latencySeconds = *f;
             return true;
         }},
    };
}

}  // namespace

int ConsentSimulator::UpdateCalls() {
    return State().updateCalls;
}
std::optional<ConsentRequestParameters> ConsentSimulator::LastRequest() {
    return State().lastRequest;
}
int ConsentSimulator::FormLoads() {
    return State().formLoads;
}
int ConsentSimulator::FormShows() {
    return State().formShows;
}
std::shared_ptr<ConsentForm> ConsentSimulator::FormOnScreen() {
    return State().onScreen;
}

bool ConsentSimulator::UserDismiss(ConsentStatus chosen) {
    // The local copy keeps the form alive through the call, since Dismiss clears onScreen, perhaps
    // the last other owner, while it still uses the form's members.
    std::shared_ptr<ConsentForm> form = State().onScreen;
    return form && form->Dismiss(chosen);
}

void ConsentSimulator::Reset() {
    // Dropped first, as a callback left pending would later write its captured outcome into the
    // fresh state.
    SdkScheduler::Cancel(SdkChannel::Consent);
    settings = Settings{};
    // A form on screen is let go without its dismiss callback being run.
    State() = ConsentState{};
}

const std::vector<CommandLineOption>& ConsentSimulator::Options() {
    static const std::vector<CommandLineOption> table = MakeOptions();
    return table;
}

bool ConsentSimulator::ApplyOption(std::string_view name, std::string_view value) {
    return O::Apply(Options(), name, value);
}

std::vector<std::string> ConsentSimulator::ApplyArgs(const std::vector<std::string>& args) {
    return O::Consume(Options(), args);
}

void ConsentSimulator::RecordUpdate(const ConsentRequestParameters& request) {
    ++State().updateCalls;
    State().lastRequest = request;
}

void ConsentSimulator::RecordFormLoad() {
    ++State().formLoads;
}
ConsentStatus ConsentSimulator::SdkStatus() {
    return State().status;
}
bool ConsentSimulator::SdkFormAvailable() {
    return State().formAvailable;
}

// Both values are written together, so a caller that means to change one passes the current value
// of the other, as ConsentForm::Dismiss does with the availability.
void ConsentSimulator::SetSdkState(ConsentStatus status, bool formAvailable) {
    State().status = status;
    State().formAvailable = formAvailable;
}

void ConsentSimulator::SetFormOnScreen(std::shared_ptr<ConsentForm> form) {
    // Dismiss passes null to clear the slot, which must not count as a show.
    if (form) ++State().formShows;
    State().onScreen = std::move(form);
}

}  // namespace platform::sdk
