// Engine side: our numbers to Bullet's and back, unchanged (design: the
// simulated world is the mirror image, which is the same physics), and the
// small pose helpers the world's sources share.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace platform {

inline btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }
inline Vector3 Abs(Vector3 v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }
inline Vector3 LossyAbs(const Transform* t) { return Abs(t->lossyScale()); }

// World pose of a collider's shape: the object's pose, moved by the scaled centre.
inline void ColliderWorldPose(const Collider* c, Vector3& p, Quaternion& q) {
    const Transform* t = c->transform();
    p = t->TransformPoint(c->center);
    q = t->rotation();
}

// Pose of a rigid body's Bullet object, whose frame sits at the centre of
// mass `com` (local), for the body pose (p, q).
inline btTransform BodyPose(Vector3 p, Quaternion q, Vector3 com) {
    return btTransform(ToBt(q), ToBt(p) + btMatrix3x3(ToBt(q)) * ToBt(com));
}

// Drag as scenes give it (v' = v / (1 + drag dt) per step) in Bullet's
// damping terms (v' = v (1 - d)^dt).
inline float DragToDamping(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    const float perStep = 1.0f / (1.0f + drag * dt);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace platform
