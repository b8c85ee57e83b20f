/*
 * Polls the animator every frame for four trigger names and turns each one that is set into a
 * rotation tween on the matching ramp. The open and close moves of a deck share one tween handle,
 * so a new move replaces the one under way.
 */
#include "dressing/DeckRamps.h"

#include "platform/core/Reflection.h"
#include "platform/tween/TweenShortcuts.h"

void DeckRamps::Update() {
    platform::Animator* a = animator.get();
    if (!a) return;
    struct Move {
        const char* trigger;
        platform::Tween& tween;
        platform::Transform* ramp;
        platform::Vector3 to;
    };
    // With both triggers of a deck set in one frame, the close entry runs later and wins.
    for (const Move& m : {Move{"OpenTop", top_, topRamp.get(), topOpen}, Move{"CloseTop", top_, topRamp.get(), topClosed},
                          Move{"OpenBottom", bottom_, bottomRamp.get(), bottomOpen},
                          Move{"CloseBottom", bottom_, bottomRamp.get(), bottomClosed}}) {
        if (!a->IsTriggerSet(m.trigger)) continue;
        // Consuming the trigger makes one firing start one swing instead of restarting it each
        // frame.
        a->ResetTrigger(m.trigger);
        Swing(m.tween, m.ramp, m.to);
    }
}

void DeckRamps::Swing(platform::Tween& tween, platform::Transform* ramp, platform::Vector3 to) {
    if (!ramp) return;
    // Without this, the old and new tweens would both write the ramp's rotation.
    tween.Kill();
    tween = platform::DOLocalRotate(ramp, to, duration);
}

void DeckRamps::OnDestroy() {
    top_.Kill();
    bottom_.Kill();
}

void DeckRamps::Reflect(platform::ComponentBuilder<DeckRamps>& r) {
    r.FIELD(animator);
    r.FIELD(topRamp);
    r.FIELD(bottomRamp);
    r.FIELD(topOpen);
    r.FIELD(topClosed);
    r.FIELD(bottomOpen);
    r.FIELD(bottomClosed);
    r.FIELD(duration);
}
