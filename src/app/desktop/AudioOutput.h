// Sound through SDL audio: once a frame the main thread hands the mixer
// what the engine's audio model says is sounding (clip, effective volume
// with the listener volume applied, pitch, loop, position in the clip), and
// SDL's audio thread mixes those voices into the output. A voice keeps its
// own cursor between frames and jumps only when the model's time moved
// away from it (a seek); voices the model no longer lists fall silent, and
// one-shots that began and ended within one frame still play once.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace carpark::desktop {

class AudioOutput {
public:
    struct Voice {
        // Who plays it: source instance, clip, one-shot flag and the
        // ordinal among equal ones (0 for voices that only play out).
        std::tuple<int, const platform::AudioClip*, bool, int> key;
        std::shared_ptr<platform::AudioClip> clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool tracked = true;  // false: plays out on its own (a missed one-shot)
        double cursor = 0.0;  // frames into the clip
    };

    ~AudioOutput();
    // Opens the default device (stereo, 16 bit); false with a message when
    // there is none. The game runs on silently then.
    bool Open(int rate, std::string& error);
    void Close();
    bool isOpen() const { return device_ != 0; }
    int rate() const { return rate_; }

    // Reads the engine's audio model (main thread, once a frame).
    void Sync();
    // Mixes `frames` stereo frames into `out` (interleaved, -1..1), advancing
    // the voices; what the audio thread calls, usable directly without a device.
    void Mix(float* out, int frames);
    std::vector<Voice> voices() const;

private:
    static void Callback(void* self, Uint8* stream, int bytes);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    std::vector<float> scratch_;
};

}  // namespace carpark::desktop
