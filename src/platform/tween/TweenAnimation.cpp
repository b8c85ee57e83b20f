/*
 * Builds a tween from the component's serialized fields and drives it. Make records the target's
 * pose the first time and creates the tween; Remake kills the old tween, puts the recorded value
 * back and calls Make again. The DO methods use the live tween where they can and fall back on
 * these two. made_ stays set after a kill, which is how a rebuilt tween starts from the first pose
 * instead of where the last run stopped.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/tween/TweenShortcuts.h"

namespace platform {

void TweenAnimation::Awake() {
    if (!target) target = gameObject();
}

void TweenAnimation::Start() {
    // Another component may have driven it before this Start.
    if (!made_) Make(autoPlay);
}

void TweenAnimation::OnDestroy() {
    // Killing an empty or outdated handle does nothing, so no check is needed.
    tween_.Kill();
}

void TweenAnimation::Make(bool play) {
    GameObject* go = target.get();
    if (!go) return;
    Transform* t = go->transform();
    // The pose is taken once. Taking it again on a rebuild would make the end of the last run the
    // new start, and relative moves would drift.
    if (!made_) {
        startPosition_ = t->position();
        startLocalPosition_ = t->localPosition();
        startRotation_ = t->rotation();
        startLocalRotation_ = t->localRotation();
        startScale_ = t->localScale();
        made_ = true;
    }
    switch (animationType) {
        case AnimationType::Move:
            tween_ = DOMove(t, endValueV3, duration);
            break;
        case AnimationType::LocalMove:
            tween_ = DOLocalMove(t, endValueV3, duration);
            break;
        case AnimationType::Rotate:
            tween_ = DORotate(t, endValueV3, duration);
            break;
        case AnimationType::LocalRotate:
            tween_ = DOLocalRotate(t, endValueV3, duration);
            break;
        case AnimationType::Scale:
            tween_ = uniformScale ? DOScale(t, endValueFloat, duration)
                                  : DOScale(t, endValueV3, duration);
            break;
        case AnimationType::ShakeScale:
            tween_ = DOShakeScale(t, duration, endValueV3);
            break;
    }
    // These must be set before the tween starts, as SetRelative is ignored once the start values
    // are read. easeType also replaces the linear default that shakes get from the manager.
    tween_.SetEase(easeType)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetUpdate(isIndependentUpdate)
        .SetAutoKill(autoKill)
        .SetRelative(isRelative);
    if (!play) tween_.Pause();
}

void TweenAnimation::Remake(bool play) {
    tween_.Kill();
    GameObject* go = target.get();
    if (!go) return;
    // Just the property this type animates is put back; the rest of the pose may belong to other
    // code. It has to happen before the new tween starts and reads its start value.
    if (made_) {
        Transform* t = go->transform();
        switch (animationType) {
            case AnimationType::Move:
                t->SetPosition(startPosition_);
                break;
            case AnimationType::LocalMove:
                t->SetLocalPosition(startLocalPosition_);
                break;
            case AnimationType::Rotate:
                t->SetRotation(startRotation_);
                break;
            case AnimationType::LocalRotate:
                t->SetLocalRotation(startLocalRotation_);
                break;
            case AnimationType::Scale:
            case AnimationType::ShakeScale:
                t->SetLocalScale(startScale_);
                break;
        }
    }
    Make(play);
}

void TweenAnimation::DOPlay() {
    // A finished tween with auto-kill off is still active, and Tween::Play leaves it at its end;
    // DORestart is what runs it again.
    if (tween_.IsActive())
        tween_.Play();
    else
        Remake(true);
}

void TweenAnimation::DOPause() {
    // Made paused here, so that a later Start finds made_ set and does not play it.
    if (!made_) Make(false);
    tween_.Pause();
}

void TweenAnimation::DORestart() {
    // Rebuilds instead of calling Tween::Restart, so that fields changed since, such as loops, are
    // picked up.
    Remake(true);
}

void TweenAnimation::DORewind() {
    if (tween_.IsActive())
        tween_.Rewind();
    else
        Remake(false);
}

void TweenAnimation::DOKill() {
    tween_.Kill();
}

void TweenAnimation::DOComplete() {
    // An animation not yet made is created and taken straight to its end. After DOKill made_ is
    // still set, so nothing is rebuilt and the call does nothing.
    if (!made_) Make(true);
    tween_.Complete();
}

void TweenAnimation::Reflect(ComponentBuilder<TweenAnimation>& r) {
    // The names stand in the order of the AnimationType enumerators; change both together.
    platform::EnumNames<AnimationType>("Move LocalMove Rotate LocalRotate Scale ShakeScale");
    r.FIELD(target);
    r.FIELD(animationType);
    r.FIELD(endValueV3);
    r.FIELD(endValueFloat);
    r.FIELD(uniformScale);
    r.FIELD(duration);
    r.FIELD(delay);
    r.FIELD(easeType);
    r.FIELD(loops);
    r.FIELD(loopType);
    r.FIELD(isRelative);
    r.FIELD(isIndependentUpdate);
    r.FIELD(autoPlay);
    r.FIELD(autoKill);
    r.METHOD(DOPlay);
    r.METHOD(DOPause);
    r.METHOD(DORestart);
    r.METHOD(DORewind);
    r.METHOD(DOKill);
    r.METHOD(DOComplete);
    r.METHOD(SetLoops);
}

}  // namespace platform
