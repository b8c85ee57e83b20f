/*
 * Each frame the sensor rays decide whether the rig's object is active, the wheels are posed to
 * match, and time spent tipped over is summed until the car is put upright. Start must first hand
 * the rig this car's body; after that, switching the rig's object on and off is the control used
 * here.
 */
#include "traffic/Traffic.h"

#include "platform/ai/AIRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

bool Blocks(const Collider* c) {
    return c && (c->CompareTag("Player") || c->CompareTag("Trailer") || c->CompareTag("obs") ||
                 c->CompareTag("Traffic"));
}

}  // namespace

void Traffic::Start() {
    if (!AI) return;
    if (AIRig* rig = AI->GetComponent<AIRig>()) rig->SetBody(GetComponent<Rigidbody>());
}

void Traffic::SetWheels(bool spinning) {
    // The angle is computed from the clock, not accumulated: at 360 degrees per second, 0.5 s
    // gives 180. Stopping therefore snaps the wheels to their identity pose.
    const Quaternion q = spinning ? Quaternion::Euler(Time::fixedTime * WheelSpeed, 0.0f, 0.0f)
                                  : Quaternion::identity();
    for (const auto& w : WheelArrays)
        if (w) w->SetLocalRotation(q);
}

void Traffic::Update() {
    // Each sensor decides in turn, so the last one in the list has the
    // say; the rig is switched once, to that state.
    GameObject* rig = AI ? AI->gameObject() : nullptr;
    // With no usable sensor the rig simply keeps its present state.
    bool drive = rig && rig->activeSelf();
    for (const auto& sensor : raycastPoint) {
        if (!sensor) continue;
        RaycastHit hit;
        drive = !(Physics::Raycast(sensor->position(), sensor->forward(), hit, kSensorLength) &&
                  Blocks(hit.collider));
    }
    if (rig && rig->activeSelf() != drive) rig->SetActive(drive);
    // The wheels turn with the rig: at rest while it is off.
    SetWheels(!rig || rig->activeSelf());

    const float roll = transform()->eulerAngles().z;
    // Angles run from 0 to 360, so a lean of 70 degrees reads as 70 or 290 depending on the side,
    // and both fall in this range; 350 is only a slight lean.
    if (roll > 60.0f && roll < 300.0f) {
        resetTime += Time::deltaTime;
        if (resetTime > 1.0f) {
            const Quaternion upright = Quaternion::Euler(0.0f, transform()->eulerAngles().y, 0.0f);
            const Vector3 lifted = transform()->position() + Vector3{0.0f, 3.0f, 0.0f};
            if (Rigidbody* rb = GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) {
                // An enabled body is moved through physics and loses its spin, which could
                // otherwise tip it over again.
                rb->SetPosition(lifted);
                rb->SetRotation(upright);
                rb->SetAngularVelocity(Vector3::zero());
            } else {
                transform()->SetPositionAndRotation(lifted, upright);
            }
            resetTime = 0.0f;
        }
    }
}

void Traffic::Reflect(ComponentBuilder<Traffic>& r) {
    r.FIELD(AI);
    r.FIELD(raycastPoint);
    r.FIELD(WheelArrays);
    r.FIELD(WheelSpeed);
    r.FIELD(resetTime);
}
