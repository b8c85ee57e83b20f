// The result of a ray or shape cast. Pointers are valid until the world
// changes (at most the current call).
#pragma once

#include "platform/core/Math.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The rigid body's transform when the collider has one, else the collider's.
    Transform* transform = nullptr;
};

}  // namespace platform
