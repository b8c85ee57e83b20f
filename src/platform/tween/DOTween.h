// Entry point of the tween package: value tweens, sequences and the
// package-wide controls. The transform shortcuts (DOMove, DORotate, ...)
// are in TweenShortcuts.h, included here.
#pragma once

#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"

namespace platform {

class GameObject;

class DOTween {
public:
    // Any float, read once when the tween starts and written every frame.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter,
                    float endValue, float duration);
    static platform::Sequence Sequence();

    // Kill every top-level tween of a target (a transform, or what was given
    // to SetTarget); complete = jump to the end first. Returns how many.
    static int Kill(const void* target, bool complete = false);
    // An object's tweens: those of its transform and those targeting it.
    static int Kill(GameObject* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const void* target);
    // Live tweens, those inside sequences included.
    static int TotalActiveTweens();
    static int TotalPlayingTweens();
    // Every tween gone, no callbacks (run by Engine::Reset).
    static void Clear();
};

}  // namespace platform
