// Value types of the 2D physics: body types, freezes, force modes, and what
// contact messages and ray casts report.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

enum class RigidbodyType2D : int { Dynamic = 0, Kinematic = 1, Static = 2 };

enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = FreezePositionX | FreezePositionY,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

enum class ForceMode2D : int { Force = 0, Impulse = 1 };

struct ContactPoint2D {
    Vector2 point;
    // Points away from the other collider, towards the receiver.
    Vector2 normal;
    float separation = 0.0f;
    Collider2D* collider = nullptr;       // the other side's collider
    Collider2D* otherCollider = nullptr;  // the receiver's collider
};

// Pointers are valid for the duration of the message only.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other side's collider
    Collider2D* otherCollider = nullptr;  // the receiver's collider
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;     // the other side's rigid body's object, else its collider's
    Transform* transform = nullptr;
    std::vector<ContactPoint2D> contacts;
    Vector2 relativeVelocity;             // other minus receiver
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

struct RaycastHit2D {
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace platform
