/*
 * Keeps the parameter values game code sets, and notes of the Play calls and triggers it makes.
 * Every setter goes through Write, which settles the type and stores into values_; the typed
 * getters go through Read, which looks there first and falls back to the declared default. The
 * parameters list itself is not written here, so dropping values_ is enough to restore the
 * defaults.
 */
#include "platform/anim/Animator.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace platform {

using PT = AnimatorControllerParameterType;

// Linear search; when a name is declared twice, the first entry wins. The pointer goes into
// parameters, so it is good only until that vector changes.
const AnimatorParameter* Animator::Declared(const std::string& name) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

std::optional<Animator::Value> Animator::Read(const std::string& name) const {
    if (auto it = values_.find(name); it != values_.end()) return it->second;
    // Never set: the default is built on the spot and not stored, so a later change to the
    // declaration still shows.
    if (const AnimatorParameter* p = Declared(name))
        return Value{p->type, p->defaultFloat, p->defaultInt, p->defaultBool};
    return std::nullopt;
}

// A known parameter keeps its type whichever setter is used. An undeclared one takes the type of
// its first Set: after SetFloat("Speed", 2), SetInteger("Speed", 3) is refused until Rebind.
void Animator::Write(const std::string& name, Value v) {
    std::optional<PT> have = ParameterType(name);
    // Bool and trigger share storage in the usual engine; either setter works on either.
    const bool boolish = (v.type == PT::Bool || v.type == PT::Trigger) && have &&
                         (*have == PT::Bool || *have == PT::Trigger);
    if (have && *have != v.type && !boolish) {
        Debug::LogWarning("Animator \"" + gameObject()->name + "\": parameter \"" + name +
                          "\" is not of that type");
        return;
    }
    // SetBool on a declared trigger is stored as a Trigger, so IsTriggerSet then sees it.
    if (have) v.type = *have;
    values_[name] = v;
}

bool Animator::HasParameter(const std::string& name) const {
    return values_.count(name) || Declared(name);
}

std::optional<PT> Animator::ParameterType(const std::string& name) const {
    // The declaration outranks a stored value, the reverse of Read, because it decides which type
    // Write accepts.
    if (const AnimatorParameter* p = Declared(name)) return p->type;
    if (auto it = values_.find(name); it != values_.end()) return it->second.type;
    return std::nullopt;
}

void Animator::SetBool(const std::string& name, bool v) {
    Write(name, Value{PT::Bool, 0.0f, 0, v});
}
void Animator::SetInteger(const std::string& name, int v) {
    Write(name, Value{PT::Int, 0.0f, v, false});
}
void Animator::SetFloat(const std::string& name, float v) {
    Write(name, Value{PT::Float, v, 0, false});
}

void Animator::SetTrigger(const std::string& name) {
    Write(name, Value{PT::Trigger, 0.0f, 0, true});
    // Asks after writing, so a refused write, or a name whose type is Bool, leaves no entry.
    // Setting a trigger that is already set adds another.
    if (IsTriggerSet(name)) firedTriggers_.push_back(name);
}

// Goes through Write as well, so resetting an unknown name creates it as an unset trigger.
void Animator::ResetTrigger(const std::string& name) {
    Write(name, Value{PT::Trigger, 0.0f, 0, false});
}

bool Animator::GetBool(const std::string& name) const {
    auto v = Read(name);
    return v && (v->type == PT::Bool || v->type == PT::Trigger) && v->b;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    auto v = Read(name);
    return v && v->type == PT::Trigger && v->b;
}

int Animator::GetInteger(const std::string& name) const {
    auto v = Read(name);
    return v && v->type == PT::Int ? v->i : 0;
}

float Animator::GetFloat(const std::string& name) const {
    auto v = Read(name);
    return v && v->type == PT::Float ? v->f : 0.0f;
}

void Animator::Rebind() {
    // Undeclared types are forgotten too; lastPlay_ and firedTriggers_ stay.
    values_.clear();
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    // Only the latest call is kept, stamped with its frame; a duration of 0 sets it apart from a
    // timed CrossFade.
    lastPlay_ = PlayCall{stateName, layer, normalizedTime, 0.0f, Time::frameCount};
}

void Animator::CrossFade(const std::string& stateName, float transitionDuration, int layer) {
    lastPlay_ = PlayCall{stateName, layer, 0.0f, transitionDuration, Time::frameCount};
}

void AnimatorParameter::Reflect(RecordBuilder<AnimatorParameter>& r) {
    r.FIELD(name);
    r.FIELD(type);
    r.FIELD(defaultFloat);
    r.FIELD(defaultInt);
    r.FIELD(defaultBool);
}

void Animator::Reflect(ComponentBuilder<Animator>& r) {
    r.FIELD(runtimeAnimatorController);
    r.FIELD(speed);
    r.FIELD(applyRootMotion);
    r.FIELD(parameters);
    r.METHOD(SetTrigger);
    r.METHOD(ResetTrigger);
}

}  // namespace platform
