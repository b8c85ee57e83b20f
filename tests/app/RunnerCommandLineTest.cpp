// The runners' command line as a user meets it: a bad value ends the run at
// once with one line naming the option and the value, each runner takes its
// own options and the shared ones and lists exactly those, an action that
// fails says which --do it was, --help is read on standard output, and a
// start scene outside the build table is named with the indices there are.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "GameTestSupport.h"
#include "ProcessRun.h"
#include "app/game/RunnerConsole.h"
#include "platform/core/SceneManager.h"
#include "platform/device/DeviceProfile.h"
#include "platform/sdk/SdkSimulators.h"

using carpark::testing::RunProgram;

namespace {

constexpr const char* kRunner = "carpark_headless";

int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// Both runners read the command line before anything starts (the window
// needs no display for it); the window is left out where it is not built.
struct Program {
    const char* name;
    unsigned runner;
};
constexpr unsigned kHeadless = 1, kWindow = 2, kBoth = 3;
const Program kPrograms[] = {{kRunner, kHeadless}, {"carpark", kWindow}};

bool Built(const Program& p) { return std::filesystem::exists(carpark::testing::BuiltProgram(p.name)); }

TEST(RunnerCommandLineTest, BadValuesStopTheRunWithOneLineNamingOptionAndValue) {
    const std::string folder = ::testing::TempDir();
    const struct {
        std::string args;
        std::string said;  // in the one line on standard error
        unsigned runners = kBoth;
    } cases[] = {
        {"--memory lots", "--memory: value 'lots'"},
        {"--memory 0", "--memory: value '0'"},
        {"--api 3x", "--api: value '3x'"},
        {"--screen 1280", "--screen: value '1280'"},
        {"--network fast", "--network: value 'fast'"},
        {"--offline=perhaps", "--offline: value 'perhaps'"},
        {"--memory", "--memory needs a value"},
        // The outside services' switches go through the same check.
        {"--consent-status maybe", "--consent-status: value 'maybe'"},
        {"--ads-latency -3", "--ads-latency: value '-3'"},
        {"--review-request-error oops", "--review-request-error: value 'oops'"},
        {"--ads-latency 1e30", "--ads-latency: value '1e30'"},
        {"--consent-latency nan", "--consent-latency: value 'nan'"},
        {"--do \"1 log a\" --do \"soon log b\"", "--do #2: expected a time in seconds, got \"soon\""},
        {"--do \"1 log a\" --do \"2 frob\"", "--do #2: unknown action \"frob\""},
        {"--scene two", "--scene: bad value \"two\""},
        // Numbers are read whole, finite and in their range.
        {"--scene 2abc", "--scene: bad value \"2abc\""},
        {"--level 99999999999", "--level: bad value \"99999999999\""},
        {"--time 1e10", "--time: bad value \"1e10\""},
        {"--time nan", "--time: bad value \"nan\""},
        {"--time -1", "--time: bad value \"-1\""},
        {"--seed -1", "--seed: bad value \"-1\""},
        {"--seed 18446744073709551616", "--seed: bad value \"18446744073709551616\""},
        {"--fps nan", "--fps: bad value \"nan\"", kHeadless},
        {"--fps 0", "--fps: bad value \"0\"", kHeadless},
        {"--fixed-dt nan", "--fixed-dt: bad value \"nan\"", kWindow},
        {"--after 1e10", "--after: bad value \"1e10\"", kWindow},
        {"--ad-seconds inf", "--ad-seconds: bad value \"inf\"", kWindow},
        {"--size 5x5", "--size: bad value \"5x5\"", kWindow},
        // A script must be a file that can be read.
        {"--script " + folder, "--script: " + folder + " is a folder"},
        {"--script " + folder + "no-such-script", "--script: cannot read"},
        // Each runner refuses the other's own options.
        {"--size 640x360", "unknown option --size", kHeadless},
        {"--watch", "unknown option --watch", kWindow},
        {"stray", "unknown option stray"},
    };
    for (const Program& p : kPrograms) {
        if (!Built(p)) continue;
        for (const auto& c : cases) {
            if (!(c.runners & p.runner)) continue;
            SCOPED_TRACE(std::string(p.name) + " " + c.args);
            const auto r = RunProgram(p.name, "--fresh --time 0.1 " + c.args);
            EXPECT_EQ(r.code, 2);
            EXPECT_EQ(Lines(r.err), 1) << r.err;
            EXPECT_EQ(r.err.rfind(std::string(p.name) + ": ", 0), 0u) << r.err;
            EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
            EXPECT_EQ(r.out, "") << "nothing ran";
        }
    }
}

TEST(RunnerCommandLineTest, APoseTraceIsTheSameForTheSameRun) {
    const std::string args = "--fresh --level 2 --time 3 --trace-poses 60";
    const auto first = RunProgram(kRunner, args);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("] poses, frame 180\n"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\nbody "), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\ncamera "), std::string::npos) << first.out;
    EXPECT_EQ(RunProgram(kRunner, args).out, first.out);
}

TEST(RunnerCommandLineTest, ValuesAtTheEdgesOfTheirRangesRun) {
    for (const char* args : {
             "--fps 0.5 --watch --time 4",  // fewer frames than one a second
             "--seed 18446744073709551615 --time 0.1",
             "--scene=1 --time 0",
         }) {
        SCOPED_TRACE(args);
        const auto r = RunProgram(kRunner, std::string("--fresh ") + args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find("] end: scene "), std::string::npos) << r.out;
    }
}

TEST(RunnerCommandLineTest, EachRunnerListsItsOwnOptionsAndTheSharedOnes) {
    using Names = std::set<std::string>;
    Names shared = {"scene", "time", "script", "do", "autopilot", "career", "crash-at", "data-dir", "fresh", "seed",
                    "one-touch-level"};
    for (const auto* table : {&platform::DeviceProfile::Options(), &platform::sdk::SdkSimulators::Options()})
        for (const auto& o : *table) shared.insert(o.name);
    const std::map<unsigned, Names> own = {
        {kHeadless, {"fps", "dump", "watch", "trace-poses"}},
        {kWindow, {"size", "screenshot", "after", "fixed-dt", "mute", "show-fps", "hidden", "ad-seconds", "input"}},
    };
    for (const Program& p : kPrograms) {
        if (!Built(p)) continue;
        SCOPED_TRACE(p.name);
        const auto r = RunProgram(p.name, "--help");
        ASSERT_EQ(r.code, 0);
        Names listed;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("  --", 0) == 0) listed.insert(line.substr(4, line.find_first_of(" =", 4) - 4));
        Names expected = shared;
        expected.insert(own.at(p.runner).begin(), own.at(p.runner).end());
        EXPECT_EQ(listed, expected);
        // What the usage text lists is what the runner reads.
        for (const std::string& name : own.at(p.runner == kHeadless ? kWindow : kHeadless)) {
            const auto other = RunProgram(p.name, "--fresh --time 0 --" + name + "=1");
            EXPECT_EQ(other.code, 2) << name;
            EXPECT_NE(other.err.find("unknown option --" + name), std::string::npos) << other.err;
        }
    }
}

TEST(RunnerCommandLineTest, AFailedActionIsReportedWithItsNumberWhenItRuns) {
    const auto r = RunProgram(kRunner, "--fresh --time 1 --do \"0.2 log first\" --do \"0.5 tap Canvas/No/Such\"");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("[  0.200] first"), std::string::npos) << "the run went on to that time\n" << r.out;
    EXPECT_NE(r.out.find("FAILED: --do #2 (tap): cannot tap \"Canvas/No/Such\""), std::string::npos) << r.out;
}

// The career run from the command line: it starts at the menu, prints each
// clear as it comes, and a run cut short by --time fails saying so.
TEST(RunnerCommandLineTest, ACareerRunCutShortPrintsItsClearsAndFails) {
    const auto r = RunProgram(kRunner, "--fresh --career --time 20");
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("] scene 1 \"Menu\" loaded"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("] cleared level 1 in "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("cleared level 2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("FAILED: the career run did not finish within the time"), std::string::npos) << r.out;
}

TEST(RunnerCommandLineTest, HelpIsPrintedOnStandardOutput) {
    const auto r = RunProgram(kRunner, "--help");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("usage: carpark_headless", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("--memory MB"), std::string::npos) << "the device switches are listed";
    EXPECT_EQ(r.err, "");
}

TEST(RunnerCommandLineTest, AnUnbuiltStartSceneIsNamedWithTheBuiltIndices) {
    carpark::testing::CleanStart();
    platform::SceneManager::SetBuildTable({{0, "Boot", "a"}, {1, "Menu", "b"}, {2, "One", "c"}, {3, "Two", "d"},
                                           {121, "Puzzle", "e"}, {7, "Seven", "f"}});
    EXPECT_EQ(carpark::UnbuiltScene(3), "");
    EXPECT_EQ(carpark::UnbuiltScene(9), "--scene 9: no scene has that build index (built: 0-3, 7, 121)");
    carpark::testing::CleanStart();

    const auto r = RunProgram(kRunner, "--fresh --scene 99");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("--scene 99: no scene has that build index (built: 0-31, "), std::string::npos) << r.err;
}

}  // namespace

namespace {

// --fresh plays on a store in a folder of its own; the run removes it when it ends.
TEST(RunnerCommandLineTest, AFreshRunLeavesNoFolderBehind) {
    const std::filesystem::path tmp = std::filesystem::path(::testing::TempDir()) /
                                      ("carpark-fresh-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(tmp);
    std::filesystem::create_directories(tmp);
    const auto r = RunProgram(kRunner, "--fresh --time 0.2", "TMPDIR=" + tmp.string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
    std::filesystem::remove_all(tmp);
}

}  // namespace
