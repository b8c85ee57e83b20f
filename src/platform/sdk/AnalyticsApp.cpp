/*
 * Answers a dependency check with a configured status after a configured delay. Each check is
 * counted, takes a copy of the settings and posts its continuation to the scheduler's analytics
 * channel. The command-line option changes the status for later checks, and Reset cancels pending
 * answers before it restores the defaults.
 */
#include "platform/sdk/AnalyticsApp.h"

#include <array>
#include <utility>

#include "platform/sdk/SdkScheduler.h"

namespace platform::sdk {
namespace {

using O = CommandLineOptions;

int& Calls() {
    static int calls = 0;
    return calls;
}

// Short words for the command line; the option also accepts the full status names.
constexpr std::array<std::pair<const char*, DependencyStatus>, 8> kStatusWords{{
    {"available", DependencyStatus::Available},
    {"disabled", DependencyStatus::UnavailableDisabled},
    {"invalid", DependencyStatus::UnavailableInvalid},
    {"missing", DependencyStatus::UnavailableMissing},
    {"permission", DependencyStatus::UnavailablePermission},
    {"updating", DependencyStatus::UnavailableUpdating},
    {"updaterequired", DependencyStatus::UnavailableUpdateRequired},
    {"other", DependencyStatus::UnavailableOther},
}};

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // A value outside the enumerators is reported as the general failure.
    return "UnavailableOther";
}

void AnalyticsApp::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> continuation) {
    // Counted when asked, so a check cancelled before its answer still counts.
    ++Calls();
    // The copy fixes the answer now; changing the settings during the delay affects only later
    // checks.
    const Settings s = settings;
    SdkScheduler::Post(SdkChannel::Analytics, s.latencySeconds,
                       [s, continuation = std::move(continuation)] {
                           // An empty continuation is allowed: calling it would throw
                           // std::bad_function_call.
                           if (continuation) continuation(s.status);
                       });
}

int AnalyticsApp::CheckCalls() {
    return Calls();
}

void AnalyticsApp::Reset() {
    // Cancelled first, so that no check from before the reset answers after it.
    SdkScheduler::Cancel(SdkChannel::Analytics);
    settings = Settings{};
    Calls() = 0;
}

const std::vector<CommandLineOption>& AnalyticsApp::Options() {
    static const std::vector<CommandLineOption> table = {
        {"analytics-deps", true,
         "STATUS  what the analytics dependency check reports (available, other, ...)",
         [](std::string_view v) {
             const std::string word = O::Lower(v);
             for (const auto& [name, status] : kStatusWords) {
                 // Both sides are lower case, so "missing", "MISSING" and "UnavailableMissing" all
                 // select the same status.
                 if (word == name || word == O::Lower(DependencyStatusName(status))) {
                     settings.status = status;
                     return true;
                 }
             }
             // An unknown word leaves the previous status in place.
             return false;
         }},
    };
    return table;
}

bool AnalyticsApp::ApplyOption(std::string_view name, std::string_view value) {
    return O::Apply(Options(), name, value);
}

std::vector<std::string> AnalyticsApp::ApplyArgs(const std::vector<std::string>& args) {
    return O::Consume(Options(), args);
}

}  // namespace platform::sdk
