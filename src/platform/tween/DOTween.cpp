/*
 * Static front end over the single TweenManager. To and Sequence claim a slot there and return a
 * handle made of slot and generation; the kill, count and query calls pass straight through, so no
 * state is kept here.
 */
#include "platform/tween/DOTween.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace platform {

Tween DOTween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                  float duration) {
    TweenManager& m = TweenManager::Get();
    const uint32_t slot = m.Create(TweenKind::Float, duration);
    TweenRecord& r = m.At(slot);
    // A float tween uses the x component alone; from.x is filled through the getter when the tween
    // starts.
    r.to.x = endValue;
    TweenExtra& x = m.Extra(r);
    x.getter = std::move(getter);
    x.setter = std::move(setter);
    return MakeTween(slot);
}

platform::Sequence DOTween::Sequence() {
    TweenManager& m = TweenManager::Get();
    const uint32_t slot = m.Create(TweenKind::Sequence, 0.0f);
    m.Extra(m.At(slot));
    return platform::Sequence(slot, m.At(slot).gen);
}

int DOTween::Kill(const void* target, bool complete) {
    return TweenManager::Get().KillTarget(target, complete);
}

int DOTween::Kill(GameObject* target, bool complete) {
    // The transform is fetched through this pointer below, so null has to leave first. Tweens
    // aimed at the object and those aimed at its transform are killed in two passes and the counts
    // added.
    if (!target) return 0;
    const int n = TweenManager::Get().KillTarget(target, complete);
    return n + TweenManager::Get().KillTarget(target->transform(), complete);
}

int DOTween::KillAll(bool complete) {
    return TweenManager::Get().KillAll(complete);
}
bool DOTween::IsTweening(const void* target) {
    return TweenManager::Get().IsTweening(target);
}
int DOTween::TotalActiveTweens() {
    return TweenManager::Get().ActiveCount();
}
int DOTween::TotalPlayingTweens() {
    return TweenManager::Get().PlayingCount();
}
void DOTween::Clear() {
    TweenManager::Get().Clear();
}

}  // namespace platform
