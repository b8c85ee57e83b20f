/*
 * Gives a mixer its view of the sources: a snapshot of sounding voices, and a log of one-shots
 * that ReadOneShots drains. Advance moves the clocks which that snapshot reports.
 */
#include "platform/audio/AudioMixerModel.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/History.h"

namespace platform {
namespace {
// Built on first use and bounded to kKeptOneShots entries.
History<OneShotRecord>& Log() {
    static History<OneShotRecord> log{AudioMixerModel::kKeptOneShots};
    return log;
}
}  // namespace

std::vector<AudioVoice> AudioMixerModel::ActiveVoices() {
    std::vector<AudioVoice> out;
    for (AudioSource* s : AudioSource::All()) {
        // A stopped clock silences the source's main clip and one-shots alike.
        if (!s->ClockRunning()) continue;
        const Vector3 pos = s->transform()->position();
        if (s->isPlaying() && s->clip)
            out.push_back({s, s->clip, s->EffectiveVolume(), s->pitch, s->loop, false, s->time(),
                           s->spatialBlend, pos});
        // Layered voices share the source's current volume and pitch but never loop.
        for (const auto& v : s->oneShots())
            out.push_back({s, v.clip, s->EffectiveVolume(v.volumeScale), s->pitch, false, true,
                           v.time, s->spatialBlend, pos});
    }
    return out;
}

std::vector<OneShotRecord> AudioMixerModel::ReadOneShots() {
    return Log().Drain();
}

void AudioMixerModel::Advance(float dt) {
    // Copy: a finished temporary source destroys its object.
    std::vector<Ref<AudioSource>> all(AudioSource::All().begin(), AudioSource::All().end());
    // A source destroyed earlier in this pass reads as null.
    for (const Ref<AudioSource>& s : all)
        if (s) s->AdvanceVoices(dt);
}

void AudioMixerModel::RecordOneShot(AudioSource* source, std::shared_ptr<AudioClip> clip,
                                    float volume) {
    // The position is copied now, so the record does not depend on the source living on; source
    // must not be null.
    Log().push_back({source, std::move(clip), volume, source->transform()->position()});
}

void AudioMixerModel::Reset() {
    Log().clear();
}

}  // namespace platform
