// Switches and records of the simulated in-app review SDK. Main thread: the
// operations finish in SdkScheduler::Tick after latencySeconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/CommandLineOptions.h"
#include "platform/sdk/PlayAsyncOperation.h"

namespace platform::sdk {

class ReviewSimulator {
public:
    ReviewSimulator() = delete;

    struct Settings {
        ReviewErrorCode requestError = ReviewErrorCode::NoError;
        ReviewErrorCode launchError = ReviewErrorCode::NoError;
        float latencySeconds = 0.1f;
    };
    static Settings settings;

    static int RequestCalls();
    static int LaunchCalls();
    // Launches that ended without an error: the store had the chance to show its card.
    static int CardsShown();

    static void Reset();

    // --review-request-error CODE, --review-launch-error CODE, --review-latency S.
    // CODE: unknown, playstorenotfound, invalidrequest, internal (or none).
    static bool ApplyOption(std::string_view name, std::string_view value);
    static std::vector<std::string> ApplyArgs(const std::vector<std::string>& args);
    static const std::vector<CommandLineOption>& Options();

    // SDK side.
    static void RecordRequest();
    static void RecordLaunch();
    static void RecordCardShown();
    static uint64_t IssueInfo();
    // True once per issued info.
    static bool UseInfo(uint64_t id);
};

// Defined out of the class: the nested type must be complete first.
inline ReviewSimulator::Settings ReviewSimulator::settings{};

}  // namespace platform::sdk
