/*
 * Turns sound files into AudioClip objects. LoadFile reads the bytes and chooses by suffix: ".wav"
 * goes to ReadWav, which walks the RIFF chunks and fills in samples, and other names are parsed as
 * a JSON stub with no samples. Both build the clip through Create, which replaces unusable
 * numbers. Failure gives null, with the reason handed back by ReadWav and logged by LoadFile.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/render/AssetFiles.h"

namespace platform {
namespace {

// Reads a little-endian number of up to 4 bytes, highest byte first: 44 AC becomes 0xAC44 = 44100.
// It does no bounds check, so callers compare with b.size() beforehand. The unsigned cast keeps
// bytes above 127 from sign-extending into the higher bits.
uint32_t Le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// Lets the parser store a reason and return null in one statement; error may be null.
std::shared_ptr<AudioClip> Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->channels = channels > 0 ? channels : 1;
    // Made positive before the division below, which therefore cannot divide by zero: 22050 frames
    // at 44100 give 0.5 s.
    c->frequency = frequency > 0 ? frequency : 44100;
    c->samples = lengthSamples > 0 ? lengthSamples : 0;
    c->length = static_cast<float>(c->samples) / static_cast<float>(c->frequency);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::ReadWav(const std::string& b, const std::string& name,
                                              std::string* error) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return Fail(error, "not a RIFF/WAVE file");
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFmt = false;
    size_t at = 12;
    // A chunk starts with a 4-byte id and a 4-byte size; fewer than 8 bytes left ends the walk.
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = Le(b, at + 4, 4);
        // At most b.size() thanks to the loop condition, so b.size() - body further down cannot
        // wrap.
        const size_t body = at + 8;
        if (id == "fmt ") {
            // Covers the four reads below, the last of which ends at body + 16.
            if (size < 16 || body + 16 > b.size()) return Fail(error, "short fmt chunk");
            format = static_cast<int>(Le(b, body, 2));
            channels = static_cast<int>(Le(b, body + 2, 2));
            rate = Le(b, body + 4, 4);
            bits = static_cast<int>(Le(b, body + 14, 2));
            // WAVE_FORMAT_EXTENSIBLE keeps the real format in its sub-format GUID.
            if (format == 0xFFFE && size >= 40 && body + 26 <= b.size())
                format = static_cast<int>(Le(b, body + 24, 2));
            haveFmt = true;
        } else if (id == "data") {
            // The frame size comes from the fmt fields, so they must be known by now.
            if (!haveFmt) return Fail(error, "data chunk before fmt chunk");
            if (format != 1) return Fail(error, "not PCM (format " + std::to_string(format) + ")");
            if (bits != 8 && bits != 16)
                return Fail(error, std::to_string(bits) + "-bit samples are not supported");
            // A channel count of 0 would also make bytesPerFrame 0 and break the division.
            if (channels < 1 || rate == 0) return Fail(error, "bad channel count or sample rate");
            // A writer that died before fixing the size leaves it too large; read what is there.
            const size_t avail = std::min<size_t>(size, b.size() - body);
            const size_t bytesPerFrame =
                static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
            // Rounds down, dropping a partial last frame: 10 bytes of 16-bit stereo, 4 bytes a
            // frame, give 2 frames.
            const size_t frames = avail / bytesPerFrame;
            auto clip = Create(name, static_cast<int>(frames), channels, static_cast<int>(rate));
            clip->data.resize(frames * static_cast<size_t>(channels));
            if (bits == 16 && std::endian::native == std::endian::little) {
                // The file's byte order is ours: the samples copy as they are.
                std::memcpy(clip->data.data(), b.data() + body, clip->data.size() * 2);
                return clip;
            }
            // Counts single samples, not frames. An 8-bit 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            for (size_t i = 0; i < clip->data.size(); ++i) {
                if (bits == 16)
                    clip->data[i] = static_cast<int16_t>(Le(b, body + i * 2, 2));
                else  // 8-bit WAV is unsigned around 128
                    clip->data[i] = static_cast<int16_t>(
                        (static_cast<int>(static_cast<unsigned char>(b[body + i])) - 128) * 256);
            }
            return clip;
        }
        // Other chunks are stepped over the same way: a body at 20 of size 5 puts the next header
        // at 26.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    return Fail(error, haveFmt ? "no data chunk" : "no fmt chunk");
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file) {
    const std::optional<std::string> read = assetfiles::ReadBytes(file);
    if (!read) {
        Debug::LogError("Cannot read audio clip " + file);
        return nullptr;
    }
    const std::string& bytes = *read;
    // The length test keeps size() - 4 from wrapping on short names. The match is case-sensitive.
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".wav") == 0) {
        std::string why;
        auto clip = ReadWav(bytes, assetfiles::AssetName(file, ".wav"), &why);
        if (!clip) Debug::LogError(file + ": " + why);
        return clip;
    }
    try {
        const auto j = nlohmann::json::parse(bytes);
        // A missing length reads as JSON null, so one test rejects both absent and non-numeric
        // values. The object test comes first because value() throws on other types.
        if (!j.is_object() || !j.value("length", nlohmann::json()).is_number()) {
            Debug::LogError(file + ": expected {\"length\"(, \"channels\", \"frequency\")}");
            return nullptr;
        }
        const int freq = j.value("frequency", 44100);
        // Adding 0.5 rounds to the nearest frame: 0.5 s at 44100 gives 22050.
        auto clip = Create(j.value("name", assetfiles::AssetName(file, ".clip.json")),
                           static_cast<int>(j["length"].get<double>() * freq + 0.5),
                           j.value("channels", 1), freq);
        // Puts back the stated length, which Create worked out from the rounded frame count.
        clip->length = j["length"].get<float>();
        return clip;
    } catch (const nlohmann::json::exception& e) {
        // Catches malformed JSON and also a field of the wrong type, such as a string for
        // channels.
        Debug::LogError(file + ": " + e.what());
        return nullptr;
    }
}

}  // namespace platform
