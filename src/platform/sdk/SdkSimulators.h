// The simulated outside SDKs as one unit, for the front ends and test fixtures:
// one call per frame, one reset, one command-line pass.
//
// Per frame, on the main thread (the main-thread hook is the place):
//   SdkSimulators::Update(Time::unscaledDeltaTime);
// which advances the SDKs' pending callbacks (SdkScheduler::Tick) and then runs
// the ads SDK's main-thread executor (MobileAdsEventExecutor::Drain).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/CommandLineOptions.h"

namespace platform::sdk {

class SdkSimulators {
public:
    SdkSimulators() = delete;

    static void Update(float unscaledDeltaTime);
    // Every simulator back to its defaults, pending callbacks and the worker
    // thread gone, the executor's queue dropped, the scheduler's clock at 0.
    static void Reset();

    // Tries each simulator's options (ads, consent, analytics check, review, haptics).
    static bool ApplyOption(std::string_view name, std::string_view value);
    // Applies what the simulators know and returns the other arguments.
    static std::vector<std::string> ApplyArgs(const std::vector<std::string>& args);
    // A front end's pass: nullopt with `error` at the first bad or missing value.
    static std::optional<std::vector<std::string>> ApplyArgs(const std::vector<std::string>& args,
                                                             std::string& error);
    static std::string Usage();
    // The simulators' options as one table, in the order Usage lists them.
    static const std::vector<CommandLineOption>& Options();
};

}  // namespace platform::sdk
