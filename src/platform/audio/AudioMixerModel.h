// What the speakers play, for the desktop front end to feed its mixer from and
// for headless tests to read: the voices sounding now, and the one-shots
// started since the last read. Its frame hook advances every source's clock
// by the frame's unscaled time, before the behaviours' Update.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class AudioSource;

struct AudioVoice {
    Ref<AudioSource> source;
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // effective: see AudioSource::EffectiveVolume
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    float time = 0.0f;  // seconds into the clip
    float spatialBlend = 0.0f;
    Vector3 position;
};

struct OneShotRecord {
    Ref<AudioSource> source;
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // effective, at the moment it started
    Vector3 position;
};

class AudioMixerModel {
public:
    static std::vector<AudioVoice> ActiveVoices();
    // One-shots (PlayOneShot, PlayClipAtPoint) since the last call, in order;
    // the last kKeptOneShots of them when nobody read for long (headless, no
    // window to drain them).
    static std::vector<OneShotRecord> ReadOneShots();
    static constexpr size_t kKeptOneShots = 256;

    static void Advance(float unscaledDelta);
    static void RecordOneShot(AudioSource* source, std::shared_ptr<AudioClip> clip, float volume);
    static void Reset();
};

}  // namespace platform
