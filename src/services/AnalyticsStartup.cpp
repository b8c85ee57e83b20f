#include "services/AnalyticsStartup.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Reflection.h"
#include "platform/sdk/AnalyticsApp.h"

using platform::Debug;
namespace sdk = platform::sdk;

void AnalyticsStartup::Start() {
    // Error level on purpose: the line must survive a release build's log
    // filter, so that a device log shows whether the check ran at all.
    Debug::LogError("AnalyticsApp: AnalyticsStartup checks the analytics dependencies");
    sdk::AnalyticsApp::CheckAndFixDependenciesAsync([](sdk::DependencyStatus status) {
        if (status == sdk::DependencyStatus::Available) return;
        Debug::LogError("AnalyticsApp will not be used on this device.");
        Debug::LogError("Could not resolve all AnalyticsApp dependencies: " +
                        std::string(sdk::DependencyStatusName(status)));
    });
}

void AnalyticsStartup::Reflect(platform::ComponentBuilder<AnalyticsStartup>& /*r*/) {}
