/*
 * Hooks the tween package into the engine: names for the enums, the TweenAnimation type, a
 * per-frame update fed with scaled and unscaled delta time, and a reset that clears the tweens.
 */
#include "platform/tween/Install.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/tween/DOTween.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenManager.h"

namespace platform {

void InstallTweens() {
    // The names stand in the order of the enumerators in Ease.h; change both together.
    platform::EnumNames<Ease>(
        "Linear InSine OutSine InOutSine InQuad OutQuad InOutQuad InCubic "
        "OutCubic InOutCubic InQuart OutQuart InOutQuart InQuint OutQuint InOutQuint InExpo "
        "OutExpo InOutExpo InCirc OutCirc InOutCirc InElastic OutElastic InOutElastic InBack "
        "OutBack InOutBack InBounce OutBounce InOutBounce");
    platform::EnumNames<LoopType>("Restart Yoyo Incremental");
    platform::RegisterTypes<TweenAnimation>();

    // A second hook would advance the tweens twice per frame, so repeat calls stop here, after the
    // registrations.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Engine::AddHook(Hook::Tweens,
                    [] { TweenManager::Get().Update(Time::deltaTime, Time::unscaledDeltaTime); });
    Engine::AddResetHook([] { DOTween::Clear(); });
}

}  // namespace platform
