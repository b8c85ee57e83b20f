/*
 * Holds the counters, issued ids and options behind the simulated review SDK. ReviewManager
 * records its calls here, takes an id from IssueInfo when a request succeeds and gives it to
 * UseInfo at launch. The command-line options write into the shared settings, which ReviewManager
 * reads when an operation starts. Nothing here locks, so use must stay on one thread.
 */
#include "platform/sdk/ReviewSimulator.h"

#include <optional>
#include <set>

#include "platform/sdk/SdkScheduler.h"

namespace platform::sdk {
namespace {

using O = CommandLineOptions;

struct ReviewState {
    int requests = 0;
    int launches = 0;
    int cards = 0;
    // Starts at 1 because id 0 means no info, so a default PlayReviewInfo never matches an issued
    // id.
    uint64_t nextInfo = 1;
    std::set<uint64_t> issued;
};

ReviewState& State() {
    static ReviewState s;
    return s;
}

std::optional<ReviewErrorCode> ParseCode(std::string_view v) {
    std::string s = O::Lower(v);
    if (s == "none" || s == "noerror") return ReviewErrorCode::NoError;
    // An empty value selects ErrorUnknown, while unrecognised text falls through to nullopt and
    // the option is refused.
    if (s.empty() || s == "unknown" || s == "errorunknown") return ReviewErrorCode::ErrorUnknown;
    if (s == "playstorenotfound") return ReviewErrorCode::PlayStoreNotFound;
    if (s == "invalidrequest") return ReviewErrorCode::InvalidRequest;
    if (s == "internal" || s == "internalerror") return ReviewErrorCode::InternalError;
    return std::nullopt;
}

CommandLineOption CodeOption(const char* name, const char* help,
                             ReviewErrorCode ReviewSimulator::Settings::*field) {
    // Capturing the member pointer lets one builder serve both error settings. A code that does
    // not parse leaves the setting as it was.
    return {name, true, help, [field](std::string_view v) {
                auto code = ParseCode(v);
                if (!code) return false;
                ReviewSimulator::settings.*field = *code;
                return true;
            }};
}

std::vector<CommandLineOption> MakeOptions() {
    return {
        CodeOption("review-request-error", "CODE  review flow requests fail",
                   &ReviewSimulator::Settings::requestError),
        CodeOption("review-launch-error", "CODE  review flow launches fail",
                   &ReviewSimulator::Settings::launchError),
        {"review-latency", true, "SECONDS  time the review SDK takes to answer",
         [](std::string_view v) {
             auto f = O::ParseSeconds(v);
             if (!f) return false;
             ReviewSimulator::settings.latencySeconds = *f;
             return true;
         }},
    };
}

}  // namespace

int ReviewSimulator::RequestCalls() {
    return State().requests;
}
int ReviewSimulator::LaunchCalls() {
    return State().launches;
}
int ReviewSimulator::CardsShown() {
    return State().cards;
}

void ReviewSimulator::Reset() {
    // Keeps a callback posted before the reset from issuing an id or counting a card afterwards.
    SdkScheduler::Cancel(SdkChannel::Review);
    settings = Settings{};
    // Infos handed out before the reset stay unusable: ids keep counting.
    const uint64_t next = State().nextInfo;
    // This also empties the issued set: with ids 1 to 3 handed out, all three stop working and the
    // next one issued is 4.
    State() = ReviewState{};
    State().nextInfo = next;
}

const std::vector<CommandLineOption>& ReviewSimulator::Options() {
    static const std::vector<CommandLineOption> table = MakeOptions();
    return table;
}

bool ReviewSimulator::ApplyOption(std::string_view name, std::string_view value) {
    return O::Apply(Options(), name, value);
}

std::vector<std::string> ReviewSimulator::ApplyArgs(const std::vector<std::string>& args) {
    return O::Consume(Options(), args);
}

void ReviewSimulator::RecordRequest() {
    ++State().requests;
}
void ReviewSimulator::RecordLaunch() {
    ++State().launches;
}
void ReviewSimulator::RecordCardShown() {
    ++State().cards;
}

uint64_t ReviewSimulator::IssueInfo() {
    const uint64_t id = State().nextInfo++;
    State().issued.insert(id);
    return id;
}

bool ReviewSimulator::UseInfo(uint64_t id) {
    // erase returns how many ids it removed: 1 for the first launch, 0 for a repeat or an unknown
    // id.
    return State().issued.erase(id) > 0;
}

}  // namespace platform::sdk
