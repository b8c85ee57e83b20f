/*
 * Keeps the name and the clock of the one clip being played. Play looks the clip up by name and
 * starts it from zero, Update moves the clock on and wraps or ends it, and an empty playing_ means
 * that nothing plays.
 */
#include "platform/anim/Animation.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace platform {

const AnimationClipInfo* Animation::Find(const std::string& name) const {
    for (const AnimationClipInfo& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animation::Play() {
    // Without a default clip the first in the list is played.
    if (clip.empty()) {
        if (clips.empty()) return false;
        return Play(clips.front().name);
    }
    return Play(clip);
}

bool Animation::Play(const std::string& name) {
    // A failed lookup leaves the clip already playing untouched.
    if (!Find(name)) {
        Debug::LogWarning("The animation state " + name +
                          " could not be played because it couldn't be found!");
        return false;
    }
    playing_ = name;
    time_ = 0.0f;
    return true;
}

void Animation::Stop() {
    playing_.clear();
    time_ = 0.0f;
}

void Animation::Stop(const std::string& name) {
    if (playing_ == name) Stop();
}

void Animation::Start() {
    if (playAutomatically) Play();
}

void Animation::Update() {
    if (playing_.empty()) return;
    const AnimationClipInfo* c = Find(playing_);
    // The list can change during play, so the name is looked up again each frame.
    if (!c) {
        Stop();
        return;
    }
    time_ += Time::deltaTime * speed;
    if (c->loop) {
        // Wrapping keeps the overshoot: at length 2, a time of 2.3 becomes 0.3. A zero length is
        // skipped, as fmod by zero gives NaN.
        if (c->length > 0.0f) time_ = std::fmod(time_, c->length);
    } else if (time_ >= c->length) {
        Stop();
    }
}

void AnimationClipInfo::Reflect(RecordBuilder<AnimationClipInfo>& r) {
    r.FIELD(name);
    r.FIELD(length);
    r.FIELD(loop);
}

void Animation::Reflect(ComponentBuilder<Animation>& r) {
    r.FIELD(clips);
    r.FIELD(clip);
    r.FIELD(playAutomatically);
    r.FIELD(speed);
    // Stop is overloaded, so the cast picks the version without arguments.
    r.Method("Stop", static_cast<void (ReflectSelf::*)()>(&ReflectSelf::Stop));
}

}  // namespace platform
