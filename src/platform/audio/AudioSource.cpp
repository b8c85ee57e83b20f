/*
 * Runs the playback clock of each source and applies the volume and pause rules. Enabling a source
 * lists it in the registry, and AdvanceVoices then moves its main clip and one-shots until they
 * reach their clip lengths. No audio is output here: the state is read through All, oneShots and
 * the getters, and new one-shots are also reported to AudioMixerModel.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixerModel.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace platform {
namespace {
EnabledList<AudioSource>& Registry() {
    // Never destroyed: objects torn down after static destruction began (a process
    // that exits without Shutdown) still leave it.
    static EnabledList<AudioSource>& all = *new EnabledList<AudioSource>;
    return all;
}
}  // namespace

// The live list: enabling or disabling a source changes it, so copy it before running code that
// might.
const std::vector<AudioSource*>& AudioSource::All() {
    return Registry().items();
}

void AudioSource::OnEnable() {
    listing_.Join(Registry(), this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Rewinds and drops the one-shots, so nothing resumes when the source is enabled again.
    Stop();
    listing_.Leave();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    if (!clip) return;
    // Calling Play in the middle of a clip restarts it from 0; one-shots carry on.
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::Pause() {
    // Set even when no main clip plays, since it also freezes the one-shots.
    paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

// Without a clip the range is 0 to 0, so the time becomes 0.
void AudioSource::SetTime(float seconds) {
    const float len = clip ? clip->length : 0.0f;
    time_ = Mathf::Clamp(seconds, 0.0f, len);
}

float AudioSource::EffectiveVolume(float volumeScale) const {
    if (mute) return 0.0f;
    const float listener = ignoreListenerVolume ? 1.0f : Mathf::Clamp01(AudioListener::volume);
    // volumeScale is not clamped: volume 0.5, scale 2 and listener 0.5 give 0.5.
    return Mathf::Clamp01(volume) * volumeScale * listener;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!c) {
        Debug::LogWarning("PlayOneShot was called with a null audio clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    paused_ = false;
    oneShots_.push_back({c, volumeScale, 0.0f});
    // Logs the volume as of now, while the voice itself keeps only its scale and follows later
    // volume changes.
    AudioMixerModel::RecordOneShot(this, c, EffectiveVolume(volumeScale));
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> c, Vector3 position, float vol) {
    if (!c) return;
    GameObject* go = GameObject::New("One shot audio");
    // Placed before RecordOneShot below, which reads the position from the transform.
    go->transform()->SetPosition(position);
    auto* src = go->AddComponent<AudioSource>();
    src->playOnAwake = false;
    src->clip = std::move(c);
    src->spatialBlend = 1.0f;
    src->volume = vol;
    // Makes AdvanceVoices destroy the object once nothing is left to play.
    src->destroyWhenDone_ = true;
    src->Play();
    AudioMixerModel::RecordOneShot(src, src->clip, src->EffectiveVolume());
}

bool AudioSource::ClockRunning() const {
    if (paused_) return false;
    return !(AudioListener::pause && !ignoreListenerPause);
}

void AudioSource::AdvanceVoices(float dt) {
    if (!ClockRunning()) return;
    // Negative pitch also runs the clock forward: pitch -2 with dt 0.1 adds 0.2 s.
    const float step = dt * std::fabs(pitch);
    if (playing_ && clip) {
        time_ += step;
        if (time_ >= clip->length) {
            // The overshoot is kept so loops stay in time: 2.3 s into a 2 s clip becomes 0.3. A
            // zero-length clip is stopped instead, as fmod by 0 gives NaN.
            if (loop && clip->length > 0.0f)
                time_ = std::fmod(time_, clip->length);
            else
                Stop();
        }
    }
    for (OneShotVoice& v : oneShots_) v.time += step;
    std::erase_if(oneShots_, [](const OneShotVoice& v) { return v.time >= v.clip->length; });
    if (destroyWhenDone_ && !playing_ && oneShots_.empty()) {
        // Cleared first so that another call cannot request the destruction twice.
        destroyWhenDone_ = false;
        Engine::Destroy(gameObject());
    }
}

void AudioSource::Reflect(ComponentBuilder<AudioSource>& r) {
    r.FIELD(clip);
    r.FIELD(volume);
    r.FIELD(pitch);
    r.FIELD(loop);
    r.FIELD(playOnAwake);
    r.FIELD(mute);
    r.FIELD(ignoreListenerVolume);
    r.FIELD(ignoreListenerPause);
    r.FIELD(spatialBlend);
    r.FIELD(panStereo);
    r.FIELD(priority);
    r.FIELD(minDistance);
    r.FIELD(maxDistance);
    r.FIELD(rolloffMode);
    r.METHOD(Play);
    r.METHOD(Stop);
    r.METHOD(Pause);
    r.METHOD(UnPause);
}

}  // namespace platform
