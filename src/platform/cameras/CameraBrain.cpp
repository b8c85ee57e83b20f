/*
 * Drives a camera object from the virtual cameras. Each LateUpdate lets the enabled virtual
 * cameras update, chooses one by priority, starts or cuts a blend when the choice changes, and
 * writes the resulting pose to the transform and the Camera beside it. That written pose is also
 * state: the next blend reads it back as its starting point.
 */
#include "platform/cameras/CameraBrain.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {
EnabledList<CameraBrain>& Registry() {
    // Never destroyed: objects torn down after static destruction began (a process
    // that exits without Shutdown) still leave it.
    static EnabledList<CameraBrain>& all = *new EnabledList<CameraBrain>;
    return all;
}
}  // namespace

// Maps progress 0..1 to the weight of the new camera. At 0.25, EaseInOut gives 0.0625 * 2.5 =
// 0.15625, EaseIn 0.0625 and EaseOut 0.4375.
float BlendDefinition::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    switch (style) {
        case BlendStyle::Cut:
            return 1.0f;
        case BlendStyle::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
        case BlendStyle::EaseIn:
            return t * t;
        case BlendStyle::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case BlendStyle::HardIn:
            return t * t * t;
        case BlendStyle::HardOut:
            return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        case BlendStyle::Linear:
            return t;
    }
    // Reached only by a style value outside the enum, which then acts as Linear.
    return t;
}

void CameraBrain::OnEnable() {
    listing_.Join(Registry(), this);
}

void CameraBrain::OnDisable() {
    listing_.Leave();
}

// The camera being blended away from still counts as live until the blend ends.
bool CameraBrain::IsLiveInAnyBrain(const VirtualCamera* v) {
    for (const CameraBrain* b : Registry().items())
        if (b->active_.get() == v || (b->blend_ && b->blend_->fromCamera.get() == v)) return true;
    return false;
}

Camera* CameraBrain::OutputCamera() const {
    return GetComponent<Camera>();
}

float CameraBrain::BlendProgress() const {
    // No blend counts as a finished one, and a zero duration never reaches the division.
    if (!blend_ || blend_->duration <= 0.0f) return 1.0f;
    return Mathf::Clamp01(blend_->elapsed / blend_->duration);
}

// Highest Priority wins; on a tie, the larger activationStamp. Null when no camera qualifies.
VirtualCamera* CameraBrain::ChooseVirtualCamera() const {
    const Camera* cam = OutputCamera();
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : VirtualCamera::All()) {
        if (!v->isActiveAndEnabled()) continue;
        const int layer = v->gameObject()->layer;
        // Skips cameras on layers the output does not render: layer 8 needs bit 256 in
        // cullingMask. Without a Camera, or with a layer outside 0..31, nothing is filtered.
        if (cam && layer >= 0 && layer < 32 && (cam->cullingMask & (1 << layer)) == 0) continue;
        if (!best || v->Priority > best->Priority ||
            (v->Priority == best->Priority && v->activationStamp() > best->activationStamp()))
            best = v;
    }
    return best;
}

CameraBrain::Pose CameraBrain::PoseOf(VirtualCamera& v) {
    return {v.transform()->position(), v.transform()->rotation(), v.lens};
}

// Reads back what Apply last wrote, so in mid-blend this is the mix itself. Without a Camera the
// lens keeps its defaults.
CameraBrain::Pose CameraBrain::CurrentOutput() const {
    Pose p{transform()->position(), transform()->rotation(), {}};
    if (const Camera* cam = OutputCamera())
        p.lens = {cam->fieldOfView, cam->orthographicSize, cam->nearClipPlane, cam->farClipPlane};
    return p;
}

void CameraBrain::Apply(const Pose& p) {
    transform()->SetPositionAndRotation(p.position, p.rotation);
    if (Camera* cam = OutputCamera()) {
        cam->fieldOfView = p.lens.fieldOfView;
        cam->orthographicSize = p.lens.orthographicSize;
        cam->nearClipPlane = p.lens.nearClipPlane;
        cam->farClipPlane = p.lens.farClipPlane;
    }
}

void CameraBrain::LateUpdate() {
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
    VirtualCamera::RefreshPriorities();
    // Held by reference: an update may take a camera away.
    updating_.assign(VirtualCamera::All().begin(), VirtualCamera::All().end());
    // Runs before the choice, so a camera that becomes active this frame already has a current
    // pose.
    for (const Ref<VirtualCamera>& v : updating_)
        if (v && v->isActiveAndEnabled()) v->UpdateCameraState(dt);
    updating_.clear();

    VirtualCamera* best = ChooseVirtualCamera();
    if (best != active_.get()) {
        // Something was on screen if the old camera still exists or one was
        // shown last frame (it may have been destroyed since).
        const bool hadOutput = active_.get() != nullptr || blend_.has_value() ||
                               lastShownFrame_ >= Time::frameCount - 1;
        const bool blend =
            best && hadOutput && defaultBlend.style != BlendStyle::Cut && defaultBlend.time > 0.0f;
        if (blend) {
            Blend b;
            // Must be taken before Apply below overwrites the transform.
            b.from = CurrentOutput();
            // A blend interrupted mid-way starts from the mix on screen, not
            // from either of its cameras.
            if (!blend_) b.fromCamera = active_;
            // Fixed for this blend, whereas the style is read from defaultBlend every frame.
            b.duration = defaultBlend.time;
            blend_ = b;
        } else {
            blend_.reset();
        }
        active_ = best;
    }
    // With no camera to follow, the transform and lens stay as they were last applied.
    if (!active_) {
        blend_.reset();
        return;
    }
    lastShownFrame_ = Time::frameCount;
    Pose out = PoseOf(*active_);
    if (blend_) {
        // Added before weighing, so the first frame already moves: dt 0.1 of a 2 s linear blend
        // gives weight 0.05.
        blend_->elapsed += dt;
        if (blend_->elapsed >= blend_->duration) {
            // out is still the new camera's own pose here, so the blend ends exactly on it.
            blend_.reset();
        } else {
            Pose from = blend_->from;
            // While the old camera is enabled its moving pose is followed; otherwise the pose
            // captured at the start is used.
            if (VirtualCamera* f = blend_->fromCamera.get(); f && f->isActiveAndEnabled())
                from = PoseOf(*f);
            const float w = defaultBlend.Evaluate(blend_->elapsed / blend_->duration);
            out.position = Vector3::Lerp(from.position, out.position, w);
            out.rotation = Quaternion::Slerp(from.rotation, out.rotation, w);
            out.lens = LensSettings::Lerp(from.lens, out.lens, w);
        }
    }
    Apply(out);
}

void BlendDefinition::Reflect(RecordBuilder<BlendDefinition>& r) {
    r.FIELD(style);
    r.FIELD(time);
}

void CameraBrain::Reflect(ComponentBuilder<CameraBrain>& r) {
    r.FIELD(defaultBlend);
    r.FIELD(ignoreTimeScale);
}

}  // namespace platform
