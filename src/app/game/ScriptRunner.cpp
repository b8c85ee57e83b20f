/*
 * Turns script text into timed actions and runs them against the engine. A line is cut into words,
 * its time and verb are checked when it is added, and its arguments wait for the verb to check
 * when it runs. The actions sit in one vector with a cursor: those before `next_` have run, and
 * the rest are sorted only when they are about to be run or listed. Verbs must be registered
 * before the lines that use them. Bad arguments and unmet expectations both end as text in the run
 * state's failures.
 */
#include "app/game/ScriptRunner.h"

#include <algorithm>
#include <sstream>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/CommandLineOptions.h"

using namespace platform;

namespace carpark::script {

// `any` records that an argument has begun even if it is still empty, so a pair of quotes gives
// one empty argument while a run of blanks gives none. Quotes only switch the mode and may stand
// inside a word: a"b c"d is the single argument ab cd. An unclosed quote runs to the end of the
// text.
std::vector<std::string> SplitArgs(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, any = false;
    for (char c : s) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) out.push_back(cur);
    return out;
}

// `out` keeps its value when the text is not a number.
bool ParseInt(const std::string& s, int& out) {
    const auto v = platform::CommandLineOptions::ParseInt(s);
    if (v) out = *v;
    return v.has_value();
}

bool ParseFloat(const std::string& s, float& out) {
    const auto v = platform::CommandLineOptions::ParseFloat(s);
    if (v) out = *v;
    return v.has_value();
}

namespace {

// Calls a registered method of a component on an object found by path.
bool CallVerb(const std::vector<std::string>& a, RunState&, std::string& error) {
    // Words after the fourth are ignored, so a string argument with blanks has to be quoted.
    if (a.size() < 3) {
        error = "call needs <object path> <component> <method> [argument]";
        return false;
    }
    GameObject* go = GameObject::Find(a[0]);
    if (!go) {
        error = "no active object \"" + a[0] + "\"";
        return false;
    }
    const TypeInfo* type = TypeRegistry::Find(a[1]);
    if (!type) {
        error = "no component type \"" + a[1] + "\"";
        return false;
    }
    Component* target = nullptr;
    // IsA also accepts derived components under a base type's name. The loop does not stop at a
    // match, so with several the last one is called.
    for (const auto& c : go->components()) {
        const Component& comp = *c;
        if (const TypeInfo* t = TypeRegistry::Find(typeid(comp)); t && t->IsA(type->type)) target = c.get();
    }
    // Looked up on the type named in the script, not on the component's own runtime type.
    const MethodInfo* m = type->FindMethod(a[2]);
    if (!target || !m) {
        error = !target ? "\"" + a[0] + "\" has no " + a[1] : a[1] + " has no method \"" + a[2] + "\"";
        return false;
    }
    // Without a fourth word the method is still invoked, with a default-constructed argument.
    MethodArg arg;
    if (a.size() > 3) {
        int i = 0;
        float f = 0;
        switch (m->arg) {
            case MethodInfo::Arg::Int:
                // The comma stores the message and then yields false as the return value.
                if (!ParseInt(a[3], i)) return error = "not an integer: " + a[3], false;
                arg = i;
                break;
            case MethodInfo::Arg::Float:
                if (!ParseFloat(a[3], f)) return error = "not a number: " + a[3], false;
                arg = f;
                break;
            case MethodInfo::Arg::Bool: arg = (a[3] == "true" || a[3] == "1"); break;
            case MethodInfo::Arg::String: arg = a[3]; break;
            // A path that finds nothing passes null to the method.
            case MethodInfo::Arg::Object: arg = static_cast<Object*>(GameObject::Find(a[3])); break;
            case MethodInfo::Arg::None: break;
        }
    }
    m->invoke(target, arg);
    return true;
}

}  // namespace

ScriptRunner::ScriptRunner() {
    AddVerb("log", [](const std::vector<std::string>& a, RunState&, std::string&) {
        std::string text;
        for (const auto& s : a) text += (text.empty() ? "" : " ") + s;
        Debug::Log(text);
        return true;
    });
    AddVerb("call", CallVerb);
    AddVerb("timescale", [](const std::vector<std::string>& a, RunState&, std::string& error) {
        float v = 0;
        // Zero is allowed and stops scaled time; a script run on the unscaled clock still goes on.
        if (a.size() != 1 || !ParseFloat(a[0], v) || v < 0) return error = "timescale needs a number >= 0", false;
        Time::timeScale = v;
        return true;
    });
    AddVerb("load", [](const std::vector<std::string>& a, RunState&, std::string& error) {
        if (a.size() != 1) return error = "load needs a build index or scene name", false;
        int index = 0;
        // A scene whose name is a whole number cannot be loaded by name, as the number is taken as
        // a build index.
        if (ParseInt(a[0], index))
            SceneManager::LoadScene(index);
        else
            SceneManager::LoadScene(a[0]);
        return true;
    });
    AddVerb("expect-log", [](const std::vector<std::string>& a, RunState& st, std::string&) {
        std::string text;
        for (const auto& s : a) text += (text.empty() ? "" : " ") + s;
        // An unmet expectation adds its own failure and returns true. False is for actions that
        // could not be carried out, and would make RunDue add a second entry.
        if (!Debug::Contains(text)) st.failures.push_back("expected a log line containing \"" + text + "\"");
        return true;
    });
    AddVerb("expect-object", [](const std::vector<std::string>& a, RunState& st, std::string& error) {
        if (a.size() != 1) return error = "expect-object needs an object path", false;
        if (!GameObject::Find(a[0])) st.failures.push_back("expected an active object \"" + a[0] + "\"");
        return true;
    });
    AddVerb("expect-scene", [](const std::vector<std::string>& a, RunState& st, std::string& error) {
        if (a.size() != 1) return error = "expect-scene needs a scene name or build index", false;
        Scene* s = SceneManager::GetActiveScene();
        int index = -1;
        const bool ok = ParseInt(a[0], index) ? s->buildIndex == index : s->name == a[0];
        if (!ok) st.failures.push_back("expected scene " + a[0] + ", active is " + s->name);
        return true;
    });
    AddVerb("quit", [](const std::vector<std::string>&, RunState& st, std::string&) {
        st.quit = true;
        return true;
    });
}

bool ScriptRunner::AddLine(const std::string& raw, int lineNo, std::string& error) {
    return Add({raw, "line " + std::to_string(lineNo)}, error);
}

bool ScriptRunner::Add(const ScriptLine& line, std::string& error) {
    // The comment is cut off before quotes are looked at, so an argument cannot contain #. Without
    // a # find gives npos, and substr keeps the whole line.
    std::vector<std::string> parts = SplitArgs(line.text.substr(0, line.text.find('#')));
    if (parts.empty()) return true;
    Action a;
    a.where = line.where;
    if (!ParseFloat(parts[0], a.at) || a.at < 0) {
        error = line.where + ": expected a time in seconds, got \"" + parts[0] + "\"";
        return false;
    }
    if (parts.size() < 2 || !verbs_.count(parts[1])) {
        std::string names;
        for (const auto& n : VerbNames()) names += (names.empty() ? "" : ", ") + n;
        error = line.where + ": unknown action \"" + (parts.size() > 1 ? parts[1] : "") + "\" (known: " + names +
                ")";
        return false;
    }
    a.verb = parts[1];
    a.args.assign(parts.begin() + 2, parts.end());
    // Only actions still to run matter. After 1.0 and 3.0, adding 2.0 clears the flag; when all
    // have run, any time is in order.
    if (actions_.size() > next_ && a.at < actions_.back().at) ordered_ = false;
    actions_.push_back(std::move(a));
    return true;
}

void ScriptRunner::Order() const {
    if (ordered_) return;
    // Sorting from `next_` keeps finished actions behind the cursor, so none runs twice. The
    // stable sort lets actions with equal times run as added.
    std::stable_sort(actions_.begin() + static_cast<long>(next_), actions_.end(),
                     [](const Action& x, const Action& y) { return x.at < y.at; });
    ordered_ = true;
}

const std::vector<Action>& ScriptRunner::actions() const {
    Order();
    return actions_;
}

// Stops at the first bad line; the lines before it stay added.
bool ScriptRunner::Parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        if (!AddLine(line, ++n, error)) return false;
    return true;
}

void ScriptRunner::RunDue(float now, RunState& state) {
    Order();
    // The small tolerance absorbs rounding in the clock: an action at 0.5 runs when `now` is
    // 0.4999995. A quit does not stop this loop, so other actions already due still run.
    while (next_ < actions_.size() && actions_[next_].at <= now + 1e-6f) {
        // `a` refers into the vector, so a verb must not add actions to this runner while it runs.
        const Action& a = actions_[next_++];
        std::string error;
        if (!verbs_[a.verb](a.args, state, error))
            state.failures.push_back(a.where + " (" + a.verb + "): " + error);
    }
}

std::vector<std::string> ScriptRunner::VerbNames() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : verbs_) out.push_back(k);
    return out;
}

}  // namespace carpark::script
