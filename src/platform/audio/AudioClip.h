// A sound asset: length, channel count, sample rate and, when it came from a
// WAV file, its 16-bit samples (interleaved) for the desktop mixer.
// Resources: ".wav" (PCM, 8 or 16 bits) or a stub ".clip.json"
// {"length": seconds, "channels": 1, "frequency": 44100} for sounds that
// only need to take time in headless runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    std::string name;
    float length = 0.0f;  // seconds
    int channels = 1;
    int frequency = 44100;
    int samples = 0;            // frames per channel
    std::vector<int16_t> data;  // interleaved; empty for stubs

    // A silent clip of `lengthSamples` frames.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);

    // Null with a log line for anything but uncompressed 8- or 16-bit PCM.
    static std::shared_ptr<AudioClip> ReadWav(const std::string& bytes, const std::string& name,
                                              std::string* error = nullptr);
    static std::shared_ptr<AudioClip> LoadFile(const std::string& file);
};

}  // namespace platform
