// What a collision message tells its receiver about the other side of the
// contact. Pointers are valid for the duration of the message only.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    // Points away from the other collider, towards the receiver.
    Vector3 normal;
    // Negative while the shapes overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    // The other side: its rigid body's object when it has one, else the collider's.
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;
    // Velocity of the other body minus that of the receiver, as the step began.
    Vector3 relativeVelocity;
    // Total impulse the solver applied to the receiver at these contacts in the step.
    Vector3 impulse;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace platform
