// The AI behaviour rig: drives one body along the rig's own path. The
// path is the rig object's children in order (or `path`, when set), closed
// into a loop when `loop` is on. The body is assigned once (SetBody); the
// rig then pulls it every fixed step toward a point running ahead of it on
// the path, by the body's velocity and yaw, so that physics still acts on
// it (gravity, contacts, a tilt).
//
// Making the rig's object inactive halts the body where it is; active again,
// it drives on from the point of the path nearest to the body.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/paths/Spline.h"

namespace platform {

class Rigidbody;

class AIRig : public Behaviour {
public:
    CARPARK_REFLECT(AIRig);

    Ref<Transform> path;
    bool loop = true;
    float speed = 6.0f;
    // How far ahead of the body the pulled point runs, m.
    float lookAhead = 4.0f;
    // Yaw rate at full correction, degrees per second.
    float turnRate = 90.0f;

    // Sets the body the rig drives; only the first call counts.
    void SetBody(Rigidbody* body);
    Rigidbody* body() const { return body_.get(); }
    float distance() const { return distance_; }
    const Spline& spline() const { return spline_; }

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void BuildPath();

    Ref<Rigidbody> body_;
    Spline spline_;
    float distance_ = 0.0f;
    bool placed_ = false;
};

}  // namespace platform
