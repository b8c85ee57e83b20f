// Handle to a tween owned by the tween manager. Cheap to copy; once the tween
// is killed or has completed (and auto-killed) every call on the handle does
// nothing and IsActive() reads false, even if the slot was reused since.
//
//   DOMove(t, pos, 1.f).SetEase(Ease::OutBounce).SetDelay(0.5f)
//       .SetLoops(2, LoopType::Yoyo).SetUpdate(true).OnComplete([] { ... });
//
// Defaults: ease OutQuad (Linear for shakes and sequences), one loop,
// auto-kill on, scaled time, playing. Start values are read when the tween
// starts, after its delay. Set a tween up before adding it to a sequence;
// once inside one, the sequence drives it and its own controls do nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace platform {

class Tween {
public:
    Tween() = default;

    // Alive: not killed, not auto-killed after completing.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Length of one loop, or of all loops (infinite for endless loops); delay excluded.
    float Duration(bool includeLoops = true) const;
    // Time played after the delay, over all loops.
    float Elapsed() const;
    int CompletedLoops() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: -1 forever; 0 counts as 1.
    Tween& SetLoops(int loops);
    Tween& SetLoops(int loops, LoopType type);
    // true: runs on unscaled time, also while the time scale is 0.
    Tween& SetUpdate(bool independentUpdate);
    Tween& SetAutoKill(bool autoKill);
    // The end value is taken as a change from the start value.
    Tween& SetRelative(bool relative = true);
    // What DOTween::Kill(target) finds this tween by (the transform for
    // transform tweens).
    Tween& SetTarget(const void* target);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);

    Tween& Play();
    Tween& Pause();
    // Back to the start values and plays (Restart) or waits paused (Rewind).
    Tween& Restart(bool includeDelay = true);
    Tween& Rewind(bool includeDelay = true);
    // Jumps to the end and calls OnComplete; endless tweens ignore it.
    Tween& Complete();
    void Kill(bool complete = false);

    friend bool operator==(const Tween& a, const Tween& b) {
        return a.slot_ == b.slot_ && a.gen_ == b.gen_;
    }

protected:
    Tween(uint32_t slot, uint32_t gen) : slot_(slot), gen_(gen) {}

private:
    friend class Sequence;
    friend class DOTween;
    friend Tween MakeTween(uint32_t slot);
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;  // 0 never names a live tween
};

}  // namespace platform
