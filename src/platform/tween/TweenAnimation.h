// A tween set up in a scene file: what to animate (the target object, its
// own by default), towards what, how long and how. It creates its tween on
// Start, paused unless autoPlay. Buttons and game code drive it through the
// bindable methods. A killed (or completed and auto-killed) animation is made
// again by DOPlay, DORestart or DORewind, from the start value the target had
// when the animation was first made.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace platform {

class TweenAnimation : public Behaviour {
public:
    CARPARK_REFLECT(TweenAnimation);
    enum class AnimationType { Move, LocalMove, Rotate, LocalRotate, Scale, ShakeScale };

    Ref<GameObject> target;  // null: this object
    AnimationType animationType = AnimationType::Move;
    // The end value (Euler angles for rotations, strength for ShakeScale).
    Vector3 endValueV3;
    // The end value of a uniform Scale (uniformScale on).
    float endValueFloat = 0.0f;
    bool uniformScale = false;
    float duration = 1.0f;
    float delay = 0.0f;
    Ease easeType = Ease::OutQuad;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    bool isIndependentUpdate = false;
    bool autoPlay = true;
    bool autoKill = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void DOPlay();
    void DOPause();
    // From the start value, with the current loop count.
    void DORestart();
    // Back to the start value, paused.
    void DORewind();
    void DOKill();
    void DOComplete();
    // Takes effect when the tween is next made (DORestart, or a play after a kill).
    void SetLoops(int count) { loops = count; }

    Tween tween() const { return tween_; }

private:
    void Make(bool play);
    void Remake(bool play);

    Tween tween_;
    bool made_ = false;
    // The target's pose when the animation was first made.
    Vector3 startPosition_, startLocalPosition_, startScale_;
    Quaternion startRotation_, startLocalRotation_;
};

}  // namespace platform
