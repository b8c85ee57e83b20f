/*
 * Drives the simulators as one unit: a frame update, a common reset and a merged set of
 * command-line options. The option methods walk the same list of tables in a fixed order, so an
 * earlier table gets the first chance at an option. Posted callbacks and queued actions move
 * forward only when Update is called.
 */
#include "platform/sdk/SdkSimulators.h"

#include "platform/sdk/AdsSimulator.h"
#include "platform/sdk/AnalyticsApp.h"
#include "platform/sdk/ConsentSimulator.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/MobileAdsEventExecutor.h"
#include "platform/sdk/ReviewSimulator.h"
#include "platform/sdk/SdkScheduler.h"

namespace platform::sdk {
namespace {

const std::vector<const std::vector<CommandLineOption>*>& Tables() {
    // Storing pointers relies on each Options() returning a reference to a table that outlives
    // this list.
    static const std::vector<const std::vector<CommandLineOption>*> tables = {
        &AdsSimulator::Options(),    &ConsentSimulator::Options(), &AnalyticsApp::Options(),
        &ReviewSimulator::Options(), &Haptics::Options(),
    };
    return tables;
}

}  // namespace

void SdkSimulators::Update(float unscaledDeltaTime) {
    // Ticking first lets actions queued by this tick's callbacks run in the same frame's drain.
    SdkScheduler::Tick(unscaledDeltaTime);
    MobileAdsEventExecutor::Drain();
}

void SdkSimulators::Reset() {
    // Goes first because it joins the worker, so no worker callback runs while the simulators'
    // state is being cleared.
    SdkScheduler::Reset();
    AdsSimulator::Reset();
    ConsentSimulator::Reset();
    AnalyticsApp::Reset();
    ReviewSimulator::Reset();
    Haptics::Reset();
}

bool SdkSimulators::ApplyOption(std::string_view name, std::string_view value) {
    for (const auto* table : Tables())
        if (CommandLineOptions::Apply(*table, name, value)) return true;
    return false;
}

std::vector<std::string> SdkSimulators::ApplyArgs(const std::vector<std::string>& args) {
    std::vector<std::string> rest = args;
    // Each table sees only the arguments the earlier ones left over.
    for (const auto* table : Tables()) rest = CommandLineOptions::Consume(*table, rest);
    return rest;
}

std::optional<std::vector<std::string>> SdkSimulators::ApplyArgs(const std::vector<std::string>& args,
                                                                  std::string& error) {
    std::optional<std::vector<std::string>> rest = args;
    // A nullopt must end the loop, since the next pass would dereference it. Options applied by
    // earlier tables are not rolled back here.
    for (const auto* table : Tables())
        if (!(rest = CommandLineOptions::Consume(*table, *rest, error))) break;
    return rest;
}

const std::vector<CommandLineOption>& SdkSimulators::Options() {
    static const std::vector<CommandLineOption> all = [] {
        std::vector<CommandLineOption> out;
        for (const auto* table : Tables()) out.insert(out.end(), table->begin(), table->end());
        return out;
    }();
    return all;
}

std::string SdkSimulators::Usage() { return CommandLineOptions::Usage(Options()); }

}  // namespace platform::sdk
