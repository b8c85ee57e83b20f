// The analytics SDK's start-up dependency check, simulated. The continuation
// runs after the SDK's latency from SdkScheduler::Tick with the status the
// simulator is set to report.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/CommandLineOptions.h"

namespace platform::sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

class AnalyticsApp {
public:
    AnalyticsApp() = delete;

    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);

    // Simulator side.
    struct Settings {
        DependencyStatus status = DependencyStatus::Available;
        float latencySeconds = 0.1f;
    };
    static Settings settings;
    static int CheckCalls();
    static void Reset();

    // --analytics-deps available|disabled|invalid|missing|permission|updating|updaterequired|other
    static bool ApplyOption(std::string_view name, std::string_view value);
    static std::vector<std::string> ApplyArgs(const std::vector<std::string>& args);
    static const std::vector<CommandLineOption>& Options();
};

// Defined out of the class: the nested type must be complete first.
inline AnalyticsApp::Settings AnalyticsApp::settings{};

}  // namespace platform::sdk
