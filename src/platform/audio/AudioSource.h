// Plays clips from an object. Time runs on unscaled time, as a real mixer's
// does: a paused game (time scale 0) still hears its sounds end; only
// Pause() and AudioListener::pause stop the clock. A non-looping clip stops
// by itself once its length has played (divided by |pitch|).
//
// isPlaying() is about the main clip (Play); PlayOneShot layers extra voices
// on the source that Stop() and Pause() also affect.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"
#include "platform/core/Math.h"

namespace platform {

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

class AudioSource : public Behaviour {
public:
    CARPARK_REFLECT(AudioSource);

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    bool ignoreListenerVolume = false;
    bool ignoreListenerPause = false;
    float spatialBlend = 0.0f;  // 0 = 2D, 1 = 3D
    float panStereo = 0.0f;
    int priority = 128;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // A temporary object at `position` plays the clip in 3D and is removed
    // when it has played.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position,
                                float volume = 1.0f);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    float time() const { return time_; }
    void SetTime(float seconds);

    // Volume as heard: source volume x scale x listener volume (unless
    // ignored); 0 when muted.
    float EffectiveVolume(float volumeScale = 1.0f) const;

    void OnEnable() override;
    void OnDisable() override;

    // Mixer side.
    struct OneShotVoice {
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        float time;
    };
    const std::vector<OneShotVoice>& oneShots() const { return oneShots_; }
    // Advances the playing voices by `dt` seconds of real time.
    void AdvanceVoices(float dt);
    bool ClockRunning() const;
    static const std::vector<AudioSource*>& All();

private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    bool destroyWhenDone_ = false;
    std::vector<OneShotVoice> oneShots_;
    EnabledList<AudioSource>::Membership listing_;
};

}  // namespace platform
