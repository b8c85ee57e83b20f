// The parameter side of an animation state machine: named bool, int, float
// and trigger values that game code sets and the (desktop) animation player
// reads, plus a record of Play calls and of triggers fired. No states run
// here; triggers stay set until ResetTrigger, as they do while no transition
// consumes them.
//
// Parameters may be declared in the scene file with their defaults:
//   "parameters": [{"name": "Open", "type": "Bool", "defaultBool": false}]
// A parameter that was not declared comes into being with the first Set of
// it; reading an unknown one gives 0 or false. Setting a declared parameter
// with the wrong type logs a warning and changes nothing.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorParameter {
    CARPARK_REFLECT_RECORD(AnimatorParameter, "AnimatorParameter");
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

class Animator : public Behaviour {
public:
    CARPARK_REFLECT(Animator);
    std::string runtimeAnimatorController;  // controller name, for the front end
    float speed = 1.0f;
    bool applyRootMotion = false;
    std::vector<AnimatorParameter> parameters;

    void SetBool(const std::string& name, bool v);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int v);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    bool HasParameter(const std::string& name) const;
    std::optional<AnimatorControllerParameterType> ParameterType(const std::string& name) const;
    // Every parameter back to its declared default; undeclared ones go.
    void Rebind();

    struct PlayCall {
        std::string stateName;
        int layer = -1;
        float normalizedTime = 0.0f;
        float transitionDuration = 0.0f;  // > 0 for CrossFade
        int frame = 0;
    };
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
    void CrossFade(const std::string& stateName, float transitionDuration, int layer = -1);
    const std::optional<PlayCall>& lastPlay() const { return lastPlay_; }
    // Names passed to SetTrigger, oldest first.
    const std::vector<std::string>& firedTriggers() const { return firedTriggers_; }

private:
    struct Value {
        AnimatorControllerParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    const AnimatorParameter* Declared(const std::string& name) const;
    std::optional<Value> Read(const std::string& name) const;
    void Write(const std::string& name, Value v);

    std::map<std::string, Value> values_;
    std::optional<PlayCall> lastPlay_;
    std::vector<std::string> firedTriggers_;
};

}  // namespace platform
