/*
 * Records an object's local pose and velocity into a ring at fixed steps and eases it back to a
 * chosen entry. FixedUpdate calls Record unless recording is stopped, a rewind is on or the body
 * is kinematic. IndexAt turns a fraction into an age, and At turns that age into a ring slot.
 * RewindTo does not pause recording itself; StartRewind does that.
 */
#include "platform/rewind/RewindRecorder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/DOTween.h"

namespace platform {

void RewindRecorder::SetRecordingPeriod(float seconds) {
    recordingPeriod = std::max(seconds, 0.0f);
    const float step = Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 0.02f;
    // The small subtraction absorbs float error before rounding up, so 10 s at a 0.02 s step gives
    // 500 entries and not 501. The minimum of one keeps the modulo in Record and At valid.
    const size_t n = std::max<size_t>(1, static_cast<size_t>(std::ceil(recordingPeriod / step - 1e-4f)));
    ring_.assign(n, RewindSnapshot{});
    ring_.shrink_to_fit();
    head_ = 0;
    count_ = 0;
    sizedFor_ = recordingPeriod;
}

const RewindSnapshot& RewindRecorder::At(size_t i) const {
    // head_ - 1 is the newest entry.
    const size_t n = ring_.size();
    // Adding n first keeps the unsigned sum from wrapping: with n = 5, head_ = 2 and i = 3 the
    // slot is (2 + 5 - 1 - 3) % 5 = 3.
    return ring_[(head_ + n - 1 - (i % n)) % n];
}

Rigidbody* RewindRecorder::body() const { return GetComponent<Rigidbody>(); }

void RewindRecorder::Awake() {
    if (sizedFor_ != recordingPeriod) SetRecordingPeriod(recordingPeriod);
}

void RewindRecorder::FixedUpdate() {
    if (StopRecording || rewinding_) return;
    // A frozen body has no motion to keep; recording it would only push the
    // moments before it froze out of the history.
    Rigidbody* rb = body();
    if (rb && rb->isKinematic) return;
    Record();
}

void RewindRecorder::Record() {
    // The period is a public field, so a direct write is noticed here; resizing the ring clears
    // the history.
    if (sizedFor_ != recordingPeriod) SetRecordingPeriod(recordingPeriod);
    const Transform* t = transform();
    const Rigidbody* rb = body();
    RewindSnapshot& s = ring_[head_];
    s.localPosition = t->localPosition();
    s.localRotation = t->localRotation();
    s.localScale = t->localScale();
    s.velocity = rb ? rb->velocity() : Vector3::zero();
    head_ = (head_ + 1) % ring_.size();
    count_ = std::min(count_ + 1, ring_.size());
}

void RewindRecorder::StartRewind() {
    rewinding_ = true;
    if (Rigidbody* rb = body()) rb->isKinematic = true;
}

void RewindRecorder::StopRewind() {
    rewinding_ = false;
    if (Rigidbody* rb = body()) rb->isKinematic = false;
}

int RewindRecorder::IndexAt(float fraction) const {
    if (count_ == 0) return -1;
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    // With 10 entries, 0.75 gives floor(2.5) = 2. Fraction 0 gives 10, which the min below brings
    // back to 9, the oldest.
    const auto i = static_cast<size_t>(std::floor((1.0f - f) * static_cast<float>(count_)));
    return static_cast<int>(std::min(i, count_ - 1));
}

int RewindRecorder::RewindTo(float fraction) {
    const int index = IndexAt(fraction);
    if (index < 0) return -1;
    const RewindSnapshot& s = At(static_cast<size_t>(index));
    Transform* t = transform();
    DOTween::Kill(t);
    // The rotation tween below is targeted at this component, so one left from an earlier call
    // must end here or both would turn the transform.
    DOTween::Kill(this);
    DOLocalMove(t, s.localPosition, kMoveSeconds);
    const Quaternion from = t->localRotation();
    const Quaternion to = s.localRotation;
    float progress = 0.0f;
    const Ref<Transform> target(t);
    // The getter reports 0 as the start, so k runs from 0 to 1 and the Slerp leads from the
    // present rotation to the recorded one.
    DOTween::To([progress]() mutable { return progress; },
                [target, from, to](float k) {
                    // The reference is tested on each call, so a tween that outlives the transform
                    // writes nothing.
                    if (Transform* tr = target.get()) tr->SetLocalRotation(Quaternion::Slerp(from, to, k));
                },
                1.0f, kMoveSeconds)
        .SetTarget(this);
    if (Rigidbody* rb = body()) {
        rb->SetVelocity(Vector3::zero());
        rb->SetAngularVelocity(Vector3::zero());
    }
    return index;
}

// Ends the rotation tween, which is filed under this component.
void RewindRecorder::OnDestroy() { DOTween::Kill(this); }

void RewindRecorder::Reflect(ComponentBuilder<RewindRecorder>& r) {
    r.FIELD(recordingPeriod);
    r.FIELD(StopRecording);
    r.METHOD(StartRewind);
    r.METHOD(StopRewind);
}

}  // namespace platform
