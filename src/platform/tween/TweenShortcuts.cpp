/*
 * Builds the records behind the transform tweens: each entry point picks a kind, packs its end
 * value into the record and returns a handle. Make checks the transform, creates the slot and
 * fills the fields the kinds share; Handle turns that slot, or the UINT32_MAX failure mark, into
 * what the caller gets. The shake and look-at builders need more than Make stores, so they test
 * the slot themselves and complete the record before making the handle. No start value is read
 * here.
 */
#include "platform/tween/TweenShortcuts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenManager.h"

namespace platform {
namespace {

// The slot of a new tween of `t`, or UINT32_MAX without a live transform.
uint32_t Make(const char* what, Transform* t, TweenKind kind, Vector3 to, float duration,
              uint8_t axis = 0) {
    if (!t || !t->IsAlive()) {
        Debug::LogWarning(std::string(what) + ": no transform to tween");
        return UINT32_MAX;
    }
    TweenManager& m = TweenManager::Get();
    const uint32_t slot = m.Create(kind, duration);
    TweenRecord& r = m.At(slot);
    r.transform = t;
    r.life = t->lifeToken();
    r.target = t;
    r.to = to;
    r.axis = axis;
    return slot;
}

Tween Handle(uint32_t slot) {
    return slot == UINT32_MAX ? Tween() : MakeTween(slot);
}

Vector3 RandomDirection() {
    // Uniform on the sphere: uniform height and uniform angle about it.
    const float z = Random::Range(-1.0f, 1.0f);
    const float a = Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace

Tween DOMove(Transform* t, Vector3 v, float d) {
    return Handle(Make("DOMove", t, TweenKind::Move, v, d));
}
Tween DOMoveX(Transform* t, float v, float d) {
    // The value travels in x whichever axis is meant, and the last argument names the axis:
    // DOMoveZ(t, 5, 1) stores to = (5, 0, 0) with axis = 2.
    return Handle(Make("DOMoveX", t, TweenKind::MoveAxis, {v, 0, 0}, d, 0));
}
Tween DOMoveY(Transform* t, float v, float d) {
    return Handle(Make("DOMoveY", t, TweenKind::MoveAxis, {v, 0, 0}, d, 1));
}
Tween DOMoveZ(Transform* t, float v, float d) {
    return Handle(Make("DOMoveZ", t, TweenKind::MoveAxis, {v, 0, 0}, d, 2));
}
Tween DOLocalMove(Transform* t, Vector3 v, float d) {
    return Handle(Make("DOLocalMove", t, TweenKind::LocalMove, v, d));
}
Tween DOLocalMoveX(Transform* t, float v, float d) {
    return Handle(Make("DOLocalMoveX", t, TweenKind::LocalMoveAxis, {v, 0, 0}, d, 0));
}
Tween DOLocalMoveY(Transform* t, float v, float d) {
    return Handle(Make("DOLocalMoveY", t, TweenKind::LocalMoveAxis, {v, 0, 0}, d, 1));
}
Tween DOLocalMoveZ(Transform* t, float v, float d) {
    return Handle(Make("DOLocalMoveZ", t, TweenKind::LocalMoveAxis, {v, 0, 0}, d, 2));
}
Tween DORotate(Transform* t, Vector3 e, float d) {
    return Handle(Make("DORotate", t, TweenKind::Rotate, e, d));
}
Tween DOLocalRotate(Transform* t, Vector3 e, float d) {
    return Handle(Make("DOLocalRotate", t, TweenKind::LocalRotate, e, d));
}
Tween DOScale(Transform* t, Vector3 v, float d) {
    return Handle(Make("DOScale", t, TweenKind::Scale, v, d));
}
Tween DOScale(Transform* t, float v, float d) {
    return Handle(Make("DOScale", t, TweenKind::Scale, {v, v, v}, d));
}

Tween DOShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness,
                   bool fadeOut) {
    return DOShakeScale(t, duration, Vector3(strength, strength, strength), vibrato, randomness,
                        fadeOut);
}

Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                   bool fadeOut) {
    const uint32_t slot = Make("DOShakeScale", t, TweenKind::ShakeScale, Vector3::zero(), duration);
    if (slot == UINT32_MAX) return Tween();
    TweenManager& m = TweenManager::Get();
    TweenRecord& r = m.At(slot);
    // The path of the shake is fixed now, so that a run repeats for the same seed.
    const int segments = std::max(2, static_cast<int>(static_cast<float>(vibrato) * r.duration));
    randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3>& pts = m.Extra(r).shakePoints;
    // The loop fills only the inner points, so the first and last stay zero and the shake starts
    // and ends on the start value. Vibrato 10 over 0.5 s gives 5 segments and 6 points, of which 1
    // to 4 are filled. The minimum of 2 segments leaves one inner point even for a zero duration.
    pts.assign(static_cast<size_t>(segments) + 1, Vector3::zero());
    Vector3 dir = RandomDirection();
    for (int i = 1; i < segments; ++i) {
        if (i > 1) {
            // Each shake leans back the other way, off by up to `randomness` degrees.
            Vector3 axis = Vector3::Cross(dir, RandomDirection());
            // A random direction nearly parallel to dir gives a cross product too short to
            // normalize. Up then stands in for it, or right when dir itself is close to vertical.
            if (axis.sqrMagnitude() < 1e-8f)
                axis =
                    Vector3::Cross(dir, std::fabs(dir.y) < 0.9f ? Vector3::up() : Vector3::right());
            // The axis is perpendicular to dir, so the random angle is exactly how far the new
            // direction strays from -dir.
            dir = Quaternion::AngleAxis(Random::Range(-randomness, randomness), axis.normalized()) *
                  (-dir);
        }
        // With 5 segments the fading factors are 0.8, 0.6, 0.4 and 0.2.
        const float k =
            fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments) : 1.0f;
        // Strength scales only the stored point; dir stays a unit vector for the next turn, even
        // when the strength differs per axis.
        pts[static_cast<size_t>(i)] = Vector3::Scale(dir, strength) * k;
    }
    return MakeTween(slot);
}

Tween DOLookAt(Transform* t, Vector3 worldPosition, float duration, Vector3 up) {
    const uint32_t slot = Make("DOLookAt", t, TweenKind::LookAt, worldPosition, duration);
    if (slot == UINT32_MAX) return Tween();
    TweenManager::Get().At(slot).end = up;  // the up direction rides in the end slot
    return MakeTween(slot);
}

}  // namespace platform
