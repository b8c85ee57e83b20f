/*
 * Steers a physics body after a point that moves along a spline built from child positions. Each
 * fixed step places that point, moves it on, then sets the body's horizontal velocity and yaw rate
 * toward it. The spline is built on the first step that has an active body, and distance_ carries
 * the progress from step to step.
 */
#include "platform/ai/AIRig.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void AIRig::SetBody(Rigidbody* body) {
    // A null body does not use up the one assignment.
    if (!body_ && body) body_ = body;
}

void AIRig::BuildPath() {
    std::vector<Vector3> pts;
    if (Transform* c = path ? path.get() : transform())
        for (int i = 0; i < c->childCount(); ++i) pts.push_back(c->GetChild(i)->position());
    spline_.Build(pts, loop);
}

void AIRig::OnEnable() {
    // Back on the path from where the body stands now.
    placed_ = false;
}

void AIRig::OnDisable() {
    if (Rigidbody* rb = body_.get(); rb && !rb->isKinematic && rb->isActiveAndEnabled()) {
        const Vector3 v = rb->velocity();
        // Keeps the vertical speed, so a body halted in the air goes on falling.
        rb->SetVelocity({0.0f, v.y, 0.0f});
        rb->SetAngularVelocity(Vector3::zero());
    }
}

void AIRig::FixedUpdate() {
    Rigidbody* rb = body_.get();
    if (!rb || !rb->isActiveAndEnabled()) return;
    // An empty path is tried again every step, so children added later still count.
    if (spline_.empty()) BuildPath();
    if (spline_.empty()) return;
    const Vector3 p = rb->position();
    if (!placed_) {
        distance_ = spline_.NearestDistance(p);
        placed_ = true;
    }
    const float dt = Time::fixedDeltaTime;
    // The pulled point waits for a body held back, so it is never lost.
    const Vector3 carrot = spline_.PointAt(distance_ + lookAhead);
    Vector3 to{carrot.x - p.x, 0.0f, carrot.z - p.z};
    // With lookAhead at 4 the point moves on only while it is less than 6 m away on the ground
    // plane.
    if (to.magnitude() < lookAhead * 1.5f) distance_ += speed * dt;
    if (!loop && distance_ >= spline_.length()) distance_ = spline_.length();
    const float m = to.magnitude();
    const bool atEnd = !loop && distance_ >= spline_.length() && m < 0.5f;
    // Guards the division when the body stands right under or on the point.
    const Vector3 dir = m > 1e-3f ? to / m : Vector3::zero();
    const Vector3 v = rb->velocity();
    const float go = atEnd ? 0.0f : speed;
    rb->SetVelocity({dir.x * go, v.y, dir.z * go});
    // Yaw toward the way ahead; pitch and roll are left to physics.
    const Vector3 fwd = rb->rotation() * Vector3::forward();
    const Vector3 flat{fwd.x, 0.0f, fwd.z};
    float yawRate = 0.0f;
    if (m > 1e-3f && flat.magnitude() > 1e-3f) {
        const float err = Vector3::SignedAngle(flat, dir, Vector3::up());
        // At the default turnRate, an error of 10 degrees turns at 30 degrees per second, and from
        // 30 degrees on the rate stays at 90.
        yawRate = std::clamp(err * 3.0f, -turnRate, turnRate);
    }
    const Vector3 w = rb->angularVelocity();
    rb->SetAngularVelocity({w.x, yawRate * Mathf::Deg2Rad, w.z});
}

void AIRig::Reflect(ComponentBuilder<AIRig>& r) {
    r.FIELD(path);
    r.FIELD(loop);
    r.FIELD(speed);
    r.FIELD(lookAhead);
    r.FIELD(turnRate);
}

}  // namespace platform
