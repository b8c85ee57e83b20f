/*
 * Drives an object along a Spline by advancing one number, `distance_`, and placing the object at
 * that arc length. StartMove reads the scene points once and builds the curve, so points that move
 * later have no effect until the next StartMove. FixedUpdate runs only while `moving_` is set and
 * `paused_` is not, and `waiting_` holds it at a waypoint.
 */
#include "platform/paths/PathFollower.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

std::vector<Vector3> PathFollower::PathPoints() const {
    std::vector<Vector3> out;
    if (Transform* c = pathContainer.get()) {
        for (int i = 0; i < c->childCount(); ++i) out.push_back(c->GetChild(i)->position());
    } else {
        // Empty references are skipped, so waypoint indices count only the ones that are set.
        for (const auto& p : points)
            if (p) out.push_back(p->position());
    }
    return out;
}

void PathFollower::Start() {
    if (onStart) StartMove();
}

void PathFollower::StartMove() {
    spline_.Build(PathPoints(), loopType == PathLoopType::Loop);
    distance_ = 0.0f;
    waiting_ = 0.0f;
    lastPoint_ = 0;
    finished_ = false;
    paused_ = false;
    moving_ = !spline_.empty();
    // Teleports, so that a kinematic body does not sweep from its old place to the start.
    if (moving_) Place(true);
}

void PathFollower::Stop() {
    moving_ = false;
    paused_ = false;
    waiting_ = 0.0f;
}

void PathFollower::Pause() {
    if (!moving_) return;
    paused_ = true;
    waiting_ = 0.0f;
}

void PathFollower::Resume() {
    if (moving_) paused_ = false;
}

void PathFollower::ChangeSpeed(float value) {
    speed = value;
}

void PathFollower::FixedUpdate() {
    if (!moving_ || paused_) return;
    const float dt = Time::fixedDeltaTime;
    if (waiting_ > 0.0f) {
        waiting_ -= dt;
        return;
    }
    distance_ += speed * dt;
    if (loopType == PathLoopType::None && distance_ >= spline_.length()) {
        distance_ = spline_.length();
        moving_ = false;
        finished_ = true;
    } else if (spline_.closed() && spline_.length() > 0.0f) {
        while (distance_ >= spline_.length()) distance_ -= spline_.length();
    }
    const int point = currentPoint();
    // The wait begins where this step ends, at or just past the waypoint. Point 0 causes none at
    // the start, but does when a closed path comes round to it.
    if (point != lastPoint_) {
        lastPoint_ = point;
        if (waitAtPoints > 0.0f) waiting_ = waitAtPoints;
    }
    Place(false);
}

void PathFollower::Place(bool teleport) {
    const Vector3 p = spline_.PointAt(distance_);
    const Vector3 dir = spline_.TangentAt(distance_);
    // The heading is flattened to keep the object upright; a purely vertical stretch has none, so
    // the rotation stays.
    const bool turn = orientToPath && (dir.x != 0.0f || dir.z != 0.0f);
    const Quaternion q =
        turn ? Quaternion::LookRotation(Vector3{dir.x, 0.0f, dir.z}) : transform()->rotation();
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (rb && rb->isKinematic && rb->isActiveAndEnabled() && !teleport) {
        rb->MovePosition(p);
        rb->MoveRotation(q);
    } else if (rb && rb->isActiveAndEnabled()) {
        rb->SetPosition(p);
        rb->SetRotation(q);
    } else {
        transform()->SetPositionAndRotation(p, q);
    }
}

void PathFollower::Reflect(ComponentBuilder<PathFollower>& r) {
    r.FIELD(pathContainer);
    r.FIELD(points);
    r.FIELD(speed);
    r.FIELD(loopType);
    r.FIELD(onStart);
    r.FIELD(orientToPath);
    r.FIELD(waitAtPoints);
    r.METHOD(StartMove);
    r.METHOD(Stop);
    r.METHOD(Pause);
    r.METHOD(Resume);
}

}  // namespace platform
