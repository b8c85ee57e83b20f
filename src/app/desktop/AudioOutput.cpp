/*
 * Two threads share the voice list under mutex_. Sync, on the main thread, rebuilds it from the
 * engine's audio model and carries over the cursors of voices that go on; Mix, on SDL's audio
 * thread, adds the voices up and moves the cursors. Voices are matched by key, and those with
 * tracked false live outside the model until Mix has played them to the end. Open starts the
 * callback and Close ends it before the list is cleared.
 */
#include "app/desktop/AudioOutput.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixerModel.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

using namespace platform;

namespace carpark::desktop {
namespace {

// A 3D voice fades with distance from the listener (1 / distance past 1 unit).
float SpatialGain(float blend, Vector3 position) {
    // The blend goes from flat to distance-based: at 4 units the full 3D gain is 0.25, and a blend
    // of 0.5 gives 1 - 0.75 * 0.5 = 0.625. Without a listener there is no distance, so the voice
    // stays at full volume.
    if (blend <= 0.0f) return 1.0f;
    const AudioListener* l = AudioListener::active();
    if (!l) return 1.0f;
    const float d = (position - l->transform()->position()).magnitude();
    const float g = 1.0f / std::max(d, 1.0f);
    return 1.0f + (g - 1.0f) * std::clamp(blend, 0.0f, 1.0f);
}

// A seek (SetTime, a restart) moves the model away from where the mixer is.
constexpr double kResyncSeconds = 0.25;

}  // namespace

AudioOutput::~AudioOutput() {
    Close();
}

bool AudioOutput::Open(int rate, std::string& error) {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOutput::Callback;
    want.userdata = this;
    // No format changes are allowed (the last 0), so SDL converts for the hardware and Callback
    // can count on 16-bit stereo.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = std::string("no audio device: ") + SDL_GetError();
        return false;
    }
    rate_ = have.freq;
    // SDL opens a device paused; the callback starts here, after rate_ is set for Mix.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::Close() {
    // Closing waits for a running callback, and that callback needs mutex_ in Mix. Taking the lock
    // before this line could therefore deadlock.
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    std::lock_guard lock(mutex_);
    voices_.clear();
}

// The new list is built before the lock is taken, so the audio thread is held up only for the
// merge.
void AudioOutput::Sync() {
    std::vector<AudioVoice> model = AudioMixerModel::ActiveVoices();
    std::vector<OneShotRecord> started = AudioMixerModel::ReadOneShots();
    std::vector<Voice> next;
    std::map<std::tuple<int, const AudioClip*, bool>, int> ordinals;
    for (const AudioVoice& v : model) {
        if (!v.clip || v.clip->data.empty() || v.clip->channels <= 0) continue;
        const int id = v.source ? v.source->GetInstanceID() : 0;
        Voice out;
        // The same clip played twice as a one-shot by one source gets ordinals 0 and 1, so each
        // voice finds its own cursor again next time.
        const int n = ordinals[{id, v.clip.get(), v.oneShot}]++;
        out.key = {id, v.clip.get(), v.oneShot, n};
        out.clip = v.clip;
        out.volume = v.volume * SpatialGain(v.spatialBlend, v.position);
        out.pitch = v.pitch;
        out.loop = v.loop;
        // Seconds become clip frames: 1.5 s at 44100 Hz is frame 66150.
        out.cursor = static_cast<double>(v.time) * v.clip->frequency;
        next.push_back(std::move(out));
    }
    std::lock_guard lock(mutex_);
    for (Voice& n : next) {
        for (const Voice& old : voices_)
            if (old.tracked && old.key == n.key) {
                // The model and the mixer advance in different steps, so small gaps are normal. At
                // 0.1 s apart the mixer's cursor stays, which avoids an audible jump; at 0.3 s the
                // model's position wins.
                const double drift = std::abs(old.cursor - n.cursor) / n.clip->frequency;
                if (drift < kResyncSeconds) n.cursor = old.cursor;
                break;
            }
    }
    // One-shots that started since the last frame but are no longer listed
    // ended within the frame: they still play once.
    for (const OneShotRecord& r : started) {
        if (!r.clip || r.clip->data.empty()) continue;
        const int id = r.source ? r.source->GetInstanceID() : 0;
        bool listed = false;
        for (const Voice& n : next)
            if (std::get<0>(n.key) == id && std::get<1>(n.key) == r.clip.get() &&
                std::get<2>(n.key))
                listed = true;
        // A one-shot already in the old list has been handed to the mixer, so its record must not
        // start it again.
        bool known = false;
        for (const Voice& old : voices_)
            if (std::get<0>(old.key) == id && std::get<1>(old.key) == r.clip.get() &&
                std::get<2>(old.key))
                known = true;
        if (listed || known) continue;
        Voice v;
        v.key = {id, r.clip.get(), true, 0};
        v.clip = r.clip;
        v.volume = r.volume;
        v.tracked = false;
        next.push_back(std::move(v));
    }
    // The model does not list these, so without this copy they would be cut off at the next Sync.
    for (const Voice& old : voices_)
        if (!old.tracked) next.push_back(old);
    voices_ = std::move(next);
}

void AudioOutput::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const AudioClip& c = *v.clip;
        const int ch = c.channels;
        const int64_t length = static_cast<int64_t>(c.data.size()) / ch;
        if (length <= 0) continue;
        // A 22050 Hz clip on a 44100 Hz device moves half a frame per output frame, so each sample
        // is used twice. The floor of 0.01 keeps a voice moving at pitch 0, and a negative pitch
        // plays forwards.
        const double step =
            static_cast<double>(c.frequency) / rate_ * std::max(std::abs(v.pitch), 0.01f);
        for (int f = 0; f < frames; ++f) {
            int64_t i = static_cast<int64_t>(v.cursor);
            if (i >= length) {
                if (!v.loop) break;
                // fmod keeps the fraction, so the loop stays in time: cursor 100.5 in a clip of
                // 100 frames becomes 0.5.
                v.cursor = std::fmod(v.cursor, static_cast<double>(length));
                i = static_cast<int64_t>(v.cursor);
            }
            const float l = c.data[static_cast<size_t>(i * ch)] / 32768.0f;
            const float r = ch > 1 ? c.data[static_cast<size_t>(i * ch + 1)] / 32768.0f : l;
            out[f * 2] += l * v.volume;
            out[f * 2 + 1] += r * v.volume;
            v.cursor += step;
        }
    }
    // Voices that play out on their own end here.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) {
                                     const int64_t length =
                                         static_cast<int64_t>(v.clip->data.size()) /
                                         std::max(1, v.clip->channels);
                                     // A tracked voice that has run out stays, silent, until Sync
                                     // finds it gone from the model.
                                     return !v.tracked && v.cursor >= static_cast<double>(length);
                                 }),
                  voices_.end());
    // Several loud voices can add up past 1, which would not fit the 16-bit range in Callback.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

std::vector<AudioOutput::Voice> AudioOutput::voices() const {
    std::lock_guard lock(mutex_);
    return voices_;
}

void AudioOutput::Callback(void* self, Uint8* stream, int bytes) {
    auto* a = static_cast<AudioOutput*>(self);
    // A stereo frame takes 4 bytes, so a 4096-byte buffer holds 1024 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(int16_t));
    a->scratch_.resize(static_cast<size_t>(frames) * 2);
    a->Mix(a->scratch_.data(), frames);
    auto* out = reinterpret_cast<int16_t*>(stream);
    for (int i = 0; i < frames * 2; ++i)
        out[i] = static_cast<int16_t>(std::lround(a->scratch_[i] * 32767.0f));
}

}  // namespace carpark::desktop
