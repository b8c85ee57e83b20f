// The headless runner's command line as a user meets it: a bad value ends the
// run at once with one line naming the option and the value, an action that
// fails says which --do it was, --help is read on standard output, and a
// start scene outside the build table is named with the indices there are.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameTestSupport.h"
#include "ProcessRun.h"
#include "app/game/RunnerConsole.h"
#include "platform/core/SceneManager.h"

using carpark::testing::RunProgram;

namespace {

constexpr const char* kRunner = "carpark_headless";

int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

TEST(RunnerCommandLineTest, BadValuesStopTheRunWithOneLineNamingOptionAndValue) {
    const struct {
        std::string args;
        std::string said;  // in the one line on standard error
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
        {"--do \"1 log a\" --do \"soon log b\"", "--do #2: expected a time in seconds, got \"soon\""},
        {"--do \"1 log a\" --do \"2 frob\"", "--do #2: unknown action \"frob\""},
        {"--scene two", "--scene: bad value \"two\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const auto r = RunProgram(kRunner, "--fresh --time 0.1 " + c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "nothing ran";
    }
}

TEST(RunnerCommandLineTest, AFailedActionIsReportedWithItsNumberWhenItRuns) {
    const auto r = RunProgram(kRunner, "--fresh --time 1 --do \"0.2 log first\" --do \"0.5 tap Canvas/No/Such\"");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("[  0.200] first"), std::string::npos) << "the run went on to that time\n" << r.out;
    EXPECT_NE(r.out.find("FAILED: --do #2 (tap): cannot tap \"Canvas/No/Such\""), std::string::npos) << r.out;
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
    EXPECT_NE(r.err.find("--scene 99: no scene has that build index (built: 0-4, "), std::string::npos) << r.err;
}

}  // namespace
