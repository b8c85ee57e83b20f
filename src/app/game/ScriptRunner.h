// The runners' script (headless and desktop): timed actions on the unscaled clock.
//
//   # comment
//   0.5  call Canvas/Menu MainMenu GarageButtons 3
//   1.0  timescale 0
//   2.0  expect-log Level cleared
//
// A line is "<seconds> <verb> <arguments...>". Verbs come from a table that
// the runner's front ends extend (tap, hold, key, device ...).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace carpark::script {

struct Action {
    float at = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string where;  // for messages: "line 3", "--do #2"
};

// The text of one action and where it came from.
struct ScriptLine {
    std::string text;
    std::string where;
};

struct RunState {
    bool quit = false;
    std::vector<std::string> failures;  // expectations that did not hold
};

using Verb = std::function<bool(const std::vector<std::string>& args, RunState& state, std::string& error)>;

class ScriptRunner {
public:
    ScriptRunner();
    void AddVerb(const std::string& name, Verb verb) { verbs_[name] = std::move(verb); }
    // Parses script text; false with `error` naming the line on a bad line.
    bool Parse(const std::string& text, std::string& error);
    bool AddLine(const std::string& line, int lineNo, std::string& error);
    // One action; messages about it start with `where`. A blank or comment
    // line adds nothing.
    bool Add(const ScriptLine& line, std::string& error);
    // Runs actions due at `now` (unscaled seconds); one that fails adds a failure.
    void RunDue(float now, RunState& state);
    bool Done() const { return next_ >= actions_.size(); }
    // In the order they run: by time, then as added.
    const std::vector<Action>& actions() const;
    std::vector<std::string> VerbNames() const;

private:
    // Puts the actions not yet run in order; adding only appends, so a script
    // of any length is read in linear time (sorted once, when it is not in
    // order already).
    void Order() const;

    std::map<std::string, Verb> verbs_;
    mutable std::vector<Action> actions_;
    mutable bool ordered_ = true;
    size_t next_ = 0;
};

// Whole-string numbers: false when any character is left over.
bool ParseInt(const std::string& s, int& out);
bool ParseFloat(const std::string& s, float& out);

// Splits on blanks; "double quotes" keep blanks inside one argument.
std::vector<std::string> SplitArgs(const std::string& s);

}  // namespace carpark::script
