// The order a script's actions run in: by time, and lines of the same time as
// written, whether the script comes in order or not, also for lines added
// while it already runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/ScriptRunner.h"

using carpark::script::RunState;
using carpark::script::ScriptLine;
using carpark::script::ScriptRunner;

namespace {

TEST(ScriptOrderTest, ActionsRunByTimeThenAsWritten) {
    std::vector<std::string> ran;
    ScriptRunner runner;
    runner.AddVerb("mark", [&](const std::vector<std::string>& a, RunState&, std::string&) {
        ran.push_back(a.at(0));
        return true;
    });
    std::string error;
    ASSERT_TRUE(runner.Parse("2 mark d\n"
                             "0.5 mark a\n"
                             "1 mark b\n"
                             "# 0.7 mark never\n"
                             "1 mark c\n"
                             "3 mark f\n",
                             error))
        << error;
    ASSERT_EQ(runner.actions().size(), 5u);
    EXPECT_EQ(runner.actions().front().where, "line 2");
    RunState state;
    runner.RunDue(1.0f, state);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    // Added while running: before what is still to come, after what ran.
    ASSERT_TRUE(runner.Add({"2.5 mark e", "--do #1"}, error)) << error;
    ASSERT_TRUE(runner.Add({"0 mark late", "--do #2"}, error)) << error;
    runner.RunDue(10.0f, state);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "late", "d", "e", "f"}));
    EXPECT_TRUE(runner.Done());
    EXPECT_TRUE(state.failures.empty());
}

}  // namespace
