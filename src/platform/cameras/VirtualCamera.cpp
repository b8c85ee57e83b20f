/*
 * Keeps the enabled virtual cameras in one registry and moves each towards its targets at most
 * once per frame. Enabling joins the registry, takes a fresh stamp from a shared counter and marks
 * the previous state invalid, so the next update jumps instead of damping. An update solves the
 * position from Follow first, then aims at LookAt from that new position, and writes both to the
 * transform together.
 */
#include "platform/cameras/VirtualCamera.h"

#include <algorithm>

#include "platform/cameras/CameraBrain.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

EnabledList<VirtualCamera>& Registry() {
    // Never destroyed: objects torn down after static destruction began (a process
    // that exits without Shutdown) still leave it.
    static EnabledList<VirtualCamera>& all = *new EnabledList<VirtualCamera>;
    return all;
}
uint64_t& Counter() {
    static uint64_t n = 0;
    return n;
}

// Share of a remaining gap to close this frame so that about 99% of it is
// gone after `time` seconds, independent of the frame rate.
float DampShare(float time, float dt) {
    // A negative dt closes the whole gap, as a zero time does. With time 1 and dt 0.5 the share is
    // 1 - exp(-2.3026), about 0.9, so two such steps leave 0.1 * 0.1 = 0.01 of the gap.
    if (time <= 0.0f || dt < 0.0f) return 1.0f;
    constexpr float kLogResidual = 4.60517f;  // -ln(0.01)
    return 1.0f - std::exp(-kLogResidual * dt / time);
}

Quaternion BindingRotation(BindingMode mode, const Transform& target) {
    switch (mode) {
        case BindingMode::WorldSpace:
            return Quaternion::identity();
        case BindingMode::LockToTarget:
            return target.rotation();
        case BindingMode::LockToTargetWithWorldUp:
            // Keeps only the target's turn about the world's up axis, so its pitch and roll don't
            // swing the offset.
            return Quaternion::Euler(0.0f, target.rotation().eulerY(), 0.0f);
    }
    return Quaternion::identity();
}

}  // namespace

LensSettings LensSettings::Lerp(const LensSettings& a, const LensSettings& b, float t) {
    return {Mathf::Lerp(a.fieldOfView, b.fieldOfView, t),
            Mathf::Lerp(a.orthographicSize, b.orthographicSize, t),
            Mathf::Lerp(a.nearClipPlane, b.nearClipPlane, t),
            Mathf::Lerp(a.farClipPlane, b.farClipPlane, t)};
}

const std::vector<VirtualCamera*>& VirtualCamera::All() {
    return Registry().items();
}

void VirtualCamera::OnEnable() {
    listing_.Join(Registry(), this);
    stamp_ = ++Counter();
    seenPriority_ = Priority;
    previousStateIsValid = false;
}

void VirtualCamera::OnDisable() {
    listing_.Leave();
}

void VirtualCamera::RefreshPriorities() {
    for (VirtualCamera* v : Registry().items()) {
        // Compares with the last refresh, not with the value at enable: after a drop from 10 to 8
        // the seen value is 8, so going back to 10 counts as a raise.
        if (v->Priority > v->seenPriority_) v->stamp_ = ++Counter();
        v->seenPriority_ = v->Priority;
    }
}

bool VirtualCamera::isLive() const {
    return CameraBrain::IsLiveInAnyBrain(this);
}

void VirtualCamera::UpdateCameraState(float dt) {
    if (lastUpdateFrame_ == Time::frameCount) return;
    lastUpdateFrame_ = Time::frameCount;
    // Untargeted cameras are left alone: a write would bump the transform's
    // version and wake caches that watch it.
    if (!Follow && !LookAt) {
        previousStateIsValid = true;
        return;
    }
    Transform* self = transform();
    Vector3 pos = self->position();
    if (Transform* target = Follow.get()) {
        const Quaternion bind = BindingRotation(bindingMode, *target);
        const Vector3 desired = target->position() + bind * followOffset;
        if (!previousStateIsValid) {
            pos = desired;
        } else {
            // Turned into the binding frame so that each damping time acts along that frame's
            // axis, and turned back before it is added.
            Vector3 gap = Quaternion::Inverse(bind) * (desired - pos);
            gap.x *= DampShare(damping.x, dt);
            gap.y *= DampShare(damping.y, dt);
            gap.z *= DampShare(damping.z, dt);
            pos += bind * gap;
        }
    }
    Quaternion rot = self->rotation();
    if (Transform* target = LookAt.get()) {
        const Vector3 dir = target->position() - pos;
        // A target within about 0.00001 units gives no usable direction, so the old rotation
        // stays.
        if (dir.sqrMagnitude() > 1e-10f) {
            const Quaternion want = Quaternion::LookRotation(dir, Vector3::up());
            rot = previousStateIsValid ? Quaternion::Slerp(rot, want, DampShare(aimDamping, dt))
                                       : want;
        }
    }
    self->SetPositionAndRotation(pos, rot);
    previousStateIsValid = true;
}

void LensSettings::Reflect(RecordBuilder<LensSettings>& r) {
    r.FIELD(fieldOfView);
    r.FIELD(orthographicSize);
    r.FIELD(nearClipPlane);
    r.FIELD(farClipPlane);
}

void VirtualCamera::Reflect(ComponentBuilder<VirtualCamera>& r) {
    r.FIELD(Priority);
    r.FIELD(Follow);
    r.FIELD(LookAt);
    r.FIELD(lens);
    r.FIELD(followOffset);
    r.FIELD(bindingMode);
    r.FIELD(damping);
    r.FIELD(aimDamping);
}

}  // namespace platform
