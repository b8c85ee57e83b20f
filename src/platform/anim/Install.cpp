#include "platform/anim/Install.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Reflection.h"

namespace platform {

void InstallAnim() {
    using PT = AnimatorControllerParameterType;
    TypeRegistry::Enum<PT>(
        {{"Float", PT::Float}, {"Int", PT::Int}, {"Bool", PT::Bool}, {"Trigger", PT::Trigger}});
    TypeRegistry::Record<AnimatorParameter>("AnimatorParameter")
        .Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultInt", &AnimatorParameter::defaultInt)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
    TypeRegistry::Register<Animator>("Animator")
        .Field("runtimeAnimatorController", &Animator::runtimeAnimatorController)
        .Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("parameters", &Animator::parameters)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger);
    TypeRegistry::Record<AnimationClipInfo>("AnimationClipInfo")
        .Field("name", &AnimationClipInfo::name)
        .Field("length", &AnimationClipInfo::length)
        .Field("loop", &AnimationClipInfo::loop);
    TypeRegistry::Register<Animation>("Animation")
        .Field("clips", &Animation::clips)
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("speed", &Animation::speed)
        .Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

}  // namespace platform
