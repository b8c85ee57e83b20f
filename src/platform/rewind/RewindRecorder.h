// Time rewind for one rigid body: at every fixed step the recorder keeps the
// body's local position, rotation, scale and velocity, newest first, for the
// last `recordingPeriod` seconds, and can put the body back to any moment of
// that history. The history is a ring of fixed size, allocated when the
// period is set; a step only overwrites its oldest entry.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class Rigidbody;

struct RewindSnapshot {
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale;
    Vector3 velocity;
};

class RewindRecorder : public Behaviour {
public:
    CARPARK_REFLECT(RewindRecorder);

    // Seconds of motion kept (at the fixed step in use when it is applied).
    float recordingPeriod = 10.0f;
    // Pauses the recording; the history stays as it is.
    bool StopRecording = false;
    // How long a move to a recorded moment takes, seconds.
    static constexpr float kMoveSeconds = 0.5f;

    // A new period clears the history and sizes the ring for it.
    void SetRecordingPeriod(float seconds);
    size_t capacity() const { return ring_.size(); }
    size_t historyLength() const { return count_; }
    // Entry i of the history, 0 the newest; i < historyLength().
    const RewindSnapshot& At(size_t i) const;
    // Bytes held by the history.
    size_t historyBytes() const { return ring_.capacity() * sizeof(RewindSnapshot); }

    // While rewinding nothing is recorded and the body is kinematic; on stop
    // the body is dynamic again.
    void StartRewind();
    void StopRewind();
    bool isRewinding() const { return rewinding_; }
    // Moves the body to the moment at fraction f of the history (1 the
    // newest, 0 the oldest): entry floor((1 - f) x length), reached with
    // kMoveSeconds tweens of local position and rotation; velocity zero.
    // Returns the entry's index, or -1 without history.
    int RewindTo(float fraction);
    // The entry RewindTo(fraction) goes to, or -1 without history.
    int IndexAt(float fraction) const;

    // One recording step (the fixed step calls it).
    void Record();

    Rigidbody* body() const;

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    std::vector<RewindSnapshot> ring_;
    size_t head_ = 0;  // where the next entry goes
    size_t count_ = 0;
    bool rewinding_ = false;
    float sizedFor_ = -1.0f;
};

}  // namespace platform
