// Handle to a sequence: a timeline of tweens, intervals and callbacks that
// plays as one tween (with its own delay, loops, ease and callbacks).
//
//   DOTween::Sequence().Append(DOMove(t, a, 1)).Join(DOScale(t, 2, 1))
//       .AppendInterval(0.5f).AppendCallback([] { ... }).Append(DOMove(t, b, 1));
//
// A tween added to a sequence belongs to it: it is driven by the sequence
// and killed with it. Endless loops inside a sequence play once.
#pragma once

#include "platform/tween/Tween.h"

namespace platform {

class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(Tween t);
    // Together with the entry added last (tween, interval or callback).
    Sequence& Join(Tween t);
    // At `atPosition` seconds of the timeline.
    Sequence& Insert(float atPosition, Tween t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atPosition, std::function<void()> fn);

    // The tween setters again, keeping the chain a Sequence.
    Sequence& SetEase(Ease e) { return Self(Tween::SetEase(e)); }
    Sequence& SetDelay(float s) { return Self(Tween::SetDelay(s)); }
    Sequence& SetLoops(int n) { return Self(Tween::SetLoops(n)); }
    Sequence& SetLoops(int n, LoopType type) { return Self(Tween::SetLoops(n, type)); }
    Sequence& SetUpdate(bool independent) { return Self(Tween::SetUpdate(independent)); }
    Sequence& SetAutoKill(bool autoKill) { return Self(Tween::SetAutoKill(autoKill)); }
    Sequence& SetTarget(const void* target) { return Self(Tween::SetTarget(target)); }
    Sequence& OnComplete(std::function<void()> fn) {
        return Self(Tween::OnComplete(std::move(fn)));
    }
    Sequence& OnStepComplete(std::function<void()> fn) {
        return Self(Tween::OnStepComplete(std::move(fn)));
    }
    Sequence& OnUpdate(std::function<void()> fn) { return Self(Tween::OnUpdate(std::move(fn))); }
    Sequence& Play() { return Self(Tween::Play()); }
    Sequence& Pause() { return Self(Tween::Pause()); }
    Sequence& Restart(bool includeDelay = true) { return Self(Tween::Restart(includeDelay)); }
    Sequence& Rewind(bool includeDelay = true) { return Self(Tween::Rewind(includeDelay)); }
    Sequence& Complete() { return Self(Tween::Complete()); }

private:
    friend class DOTween;
    Sequence(uint32_t slot, uint32_t gen) : Tween(slot, gen) {}
    Sequence& Self(Tween&) { return *this; }
};

}  // namespace platform
