/*
 * Registers the anim enum's names, then its records and components, for reflection.
 */
#include "platform/anim/Install.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Reflection.h"

namespace platform {

void InstallAnim() {
    // Numbers must match the enum, where Bool is 4.
    platform::EnumNames<AnimatorControllerParameterType>("Float=1 Int=3 Bool Trigger=9");
    platform::RegisterTypes<AnimatorParameter, Animator, AnimationClipInfo, Animation>();
}

}  // namespace platform
