// Tweens of a transform's position, rotation and scale. Each returns a
// playing tween targeting the transform (a null transform gives an inactive
// handle). A tween whose transform is destroyed dies without touching it.
#pragma once

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace platform {

class Transform;

Tween DOMove(Transform* t, Vector3 endValue, float duration);
Tween DOMoveX(Transform* t, float endValue, float duration);
Tween DOMoveY(Transform* t, float endValue, float duration);
Tween DOMoveZ(Transform* t, float endValue, float duration);
Tween DOLocalMove(Transform* t, Vector3 endValue, float duration);
Tween DOLocalMoveX(Transform* t, float endValue, float duration);
Tween DOLocalMoveY(Transform* t, float endValue, float duration);
Tween DOLocalMoveZ(Transform* t, float endValue, float duration);

// Euler angles in degrees; each axis turns the shorter way round (350 -> 10
// goes +20). Relative tweens turn by the given angles as they are.
Tween DORotate(Transform* t, Vector3 endEuler, float duration);
Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration);

Tween DOScale(Transform* t, Vector3 endValue, float duration);
Tween DOScale(Transform* t, float endValue, float duration);

// Shakes the local scale about its start value and ends on it. vibrato: shakes
// per second; randomness: degrees (0..180) by which each shake's direction may
// stray from the opposite of the previous one; fadeOut: strength falls to 0 by
// the end. Directions come from the engine's seeded Random.
Tween DOShakeScale(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);

// Turns the world rotation to face a world point.
Tween DOLookAt(Transform* t, Vector3 worldPosition, float duration, Vector3 up = Vector3::up());

}  // namespace platform
