/*
 * Checks the audio model by reading its state, with no sound device involved: which voices are
 * active, how loud they are and when they end. Sources are given synthetic clips whose length
 * follows from their sample count, then Engine::Advance moves time and AudioMixerModel reports the
 * result. The loading test instead builds WAV bytes by hand and reads them through Resources or
 * AudioClip::ReadWav. The listener's volume and pause are static, so they affect all sources in a
 * test at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ResourceFolder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixerModel.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Install.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        InstallAudio();
        Debug::Clear();
    }
    void TearDown() override { Engine::Reset(); }
    // Makes a one-channel clip at 1000 Hz, so samples equal milliseconds: 0.5 s gives 500 samples.
    // The source isn't started; the test must call Play.
    AudioSource* NewSource(const char* name, float clipSeconds) {
        AudioSource* s = GameObject::New(name)->AddComponent<AudioSource>();
        s->clip = AudioClip::Create(name, static_cast<int>(clipSeconds * 1000), 1, 1000);
        return s;
    }
    void WriteResource(const std::string& rel, const std::string& bytes) {
        resources.Write(rel, bytes);
    }
    // Writes the low `bytes` bytes of v, lowest first, as WAV fields need. Le(8000, 2) gives 0x40
    // then 0x1f. `bytes` must not exceed 4, because shifting a 32-bit value by 32 or more is
    // undefined.
    static std::string Le(uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
        return s;
    }
    // A RIFF/WAVE file; `extra` is a chunk placed between fmt and data.
    static std::string Wav(int channels, int rate, int bits, const std::vector<int16_t>& samples,
                           const std::string& extra = "") {
        // The fmt chunk has a 16-byte body and format tag 1, plain PCM. Byte rate and block size
        // are derived: 2 channels at 8000 Hz and 16 bits give 32000 bytes a second and 4 bytes a
        // frame.
        std::string fmt = "fmt " + Le(16, 4) + Le(1, 2) + Le(static_cast<uint32_t>(channels), 2) +
                          Le(static_cast<uint32_t>(rate), 4) +
                          Le(static_cast<uint32_t>(rate * channels * bits / 8), 4) +
                          Le(static_cast<uint32_t>(channels * bits / 8), 2) +
                          Le(static_cast<uint32_t>(bits), 2);
        std::string data;
        // Samples are written in the order given, so stereo callers must interleave left and right
        // themselves.
        for (int16_t s : samples) data += Le(static_cast<uint16_t>(s), bits / 8);
        // `extra` goes in as it stands, so the caller supplies its header, size and padding. The
        // RIFF size counts from "WAVE" to the end and leaves out its own 8-byte header.
        std::string body =
            "WAVE" + fmt + extra + "data" + Le(static_cast<uint32_t>(data.size()), 4) + data;
        return "RIFF" + Le(static_cast<uint32_t>(body.size()), 4) + body;
    }
    ResourceFolder resources{"carpark-audio-"};
};

TEST_F(AudioTest, NonLoopingClipStopsAfterItsLengthOnUnscaledTime) {
    AudioSource* once = NewSource("once", 0.5f);
    AudioSource* looped = NewSource("looped", 0.5f);
    looped->loop = true;
    AudioSource* fast = NewSource("fast", 0.5f);
    fast->pitch = 2.0f;
    Time::timeScale = 0.0f;  // a paused game still hears its sounds end
    for (AudioSource* s : {once, looped, fast}) s->Play();
    EXPECT_TRUE(once->isPlaying());

    // All three sources are still inside their clips: the double-speed one ends at 0.25 s, the
    // others at 0.5 s.
    Engine::Advance(0.2f);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_NEAR(once->time(), 0.2f, 1e-3f);
    Engine::Advance(0.1f);
    EXPECT_FALSE(fast->isPlaying()) << "pitch 2 plays a 0.5 s clip in 0.25 s";
    EXPECT_TRUE(once->isPlaying());
    // The total is now 0.55 s. The plain source has ended and its time is back at 0, while the
    // looped one has wrapped to 0.55 - 0.5 = 0.05 s.
    Engine::Advance(0.25f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->time(), 0.0f);
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_NEAR(looped->time(), 0.05f, 1e-3f);

    // Pause holds the clock; UnPause lets it run on.
    looped->Pause();
    // The position is saved after Pause, so the exact comparison below fails if even one step
    // leaks through.
    const float at = looped->time();
    Engine::Advance(1.0f);
    EXPECT_FALSE(looped->isPlaying());
    EXPECT_EQ(looped->time(), at);
    looped->UnPause();
    EXPECT_TRUE(looped->isPlaying());
}

TEST_F(AudioTest, ListenerVolumeScalesVoicesUnlessIgnored) {
    AudioSource* music = NewSource("music", 10.0f);
    music->volume = 0.8f;
    AudioSource* click = NewSource("click", 10.0f);
    click->volume = 0.5f;
    click->ignoreListenerVolume = true;
    AudioSource* muted = NewSource("muted", 10.0f);
    muted->mute = true;
    for (AudioSource* s : {music, click, muted}) s->Play();
    AudioListener::volume = 0.0f;  // the pause panel's silence

    // Asks the mixer afresh on each call, so it sees volume changes made after Play. The -1 result
    // means no such voice, which keeps a finished sound apart from one that is active but silent
    // at 0.
    auto volumeOf = [](const char* name) {
        for (const AudioVoice& v : AudioMixerModel::ActiveVoices())
            if (v.clip->name == name) return v.volume;
        return -1.0f;
    };
    EXPECT_EQ(volumeOf("music"), 0.0f);
    EXPECT_EQ(volumeOf("click"), 0.5f);
    // A muted source keeps its voice in the active list at volume 0; were it dropped, this would
    // read -1.
    EXPECT_EQ(volumeOf("muted"), 0.0f);
    AudioListener::volume = 0.5f;
    EXPECT_FLOAT_EQ(volumeOf("music"), 0.4f);
    EXPECT_EQ(volumeOf("click"), 0.5f);

    // The one-shot's own scale multiplies the source volume: coin is 0.5 * 0.5 = 0.25, as click
    // ignores the listener. The win shot has no scale, so it is music's 0.8 times the listener's
    // 0.5, which is 0.4.
    click->PlayOneShot(AudioClip::Create("coin", 100, 1, 1000), 0.5f);
    music->PlayOneShot(AudioClip::Create("win", 100, 1, 1000));
    auto shots = AudioMixerModel::ReadOneShots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip->name, "coin");
    EXPECT_FLOAT_EQ(shots[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(shots[1].volume, 0.4f);
    EXPECT_TRUE(AudioMixerModel::ReadOneShots().empty()) << "a read empties the log";
    // Emptying the log doesn't end the sound: coin is still an active voice until its 0.1 s has
    // passed.
    EXPECT_FLOAT_EQ(volumeOf("coin"), 0.25f);
    Engine::Advance(0.2f);
    EXPECT_EQ(volumeOf("coin"), -1.0f) << "the one-shot has played out";

    // The listener's pause silences everything but sources told to ignore it.
    click->ignoreListenerPause = true;
    AudioListener::pause = true;
    // All three 10 s sources are still within their clips, so music and muted are missing here
    // because of the pause and not because they ended.
    ASSERT_EQ(AudioMixerModel::ActiveVoices().size(), 1u);
    EXPECT_EQ(AudioMixerModel::ActiveVoices()[0].source.get(), click);
}

TEST_F(AudioTest, DisabledSourcesDoNotPlayAndPlayOnAwakeStartsOnEnable) {
    GameObject* go = GameObject::New("horn");
    go->SetActive(false);
    AudioSource* s = go->AddComponent<AudioSource>();
    s->clip = AudioClip::Create("horn", 1000, 1, 1000);
    // Play on an inactive object is refused with a log message. It isn't remembered either, so the
    // start below comes from playOnAwake, which is left at its default.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Debug::Contains("disabled audio source"));
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying()) << "playOnAwake";
    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayClipAtPointRemovesItsObjectWhenDone) {
    AudioSource::PlayClipAtPoint(AudioClip::Create("boom", 300, 1, 1000), {1, 2, 3}, 0.7f);
    auto voices = AudioMixerModel::ActiveVoices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].position, Vector3(1, 2, 3));
    EXPECT_EQ(voices[0].spatialBlend, 1.0f);
    EXPECT_NE(GameObject::Find("One shot audio"), nullptr);
    // The clip is 300 samples at 1000 Hz, so 0.4 s is past its 0.3 s end and the helper object
    // must be gone with its voice.
    Engine::Advance(0.4f);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
    EXPECT_TRUE(AudioMixerModel::ActiveVoices().empty());
}

TEST_F(AudioTest, WavFilesLoadThroughResources) {
    std::vector<int16_t> samples;
    // Even indexes hold i and odd ones -1000 - i, so a swapped channel, byte order or sign shows
    // up. The 800 interleaved values are 400 stereo frames, or 0.05 s at 8000 Hz.
    for (int i = 0; i < 800; ++i) samples.push_back(static_cast<int16_t>(i % 2 ? -1000 - i : i));
    // An odd-sized chunk before the data: chunks are padded to even sizes.
    const std::string list = "LIST" + Le(3, 4) + std::string("abc") + std::string(1, '\0');
    // The LIST chunk declares 3 bytes but takes up 4. A reader that skips just 3 lands on the
    // padding byte and misses the data chunk.
    WriteResource("sound/click.wav", Wav(2, 8000, 16, samples, list));
    WriteResource("sound/hi.wav", Wav(1, 8000, 24, {0, 0}));
    WriteResource("sound/stub.clip.json", R"({"length": 1.25})");

    auto clip = Resources::Load<AudioClip>("sound/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "click");
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->frequency, 8000);
    EXPECT_EQ(clip->samples, 400);
    EXPECT_FLOAT_EQ(clip->length, 0.05f);
    ASSERT_EQ(clip->data.size(), 800u);
    EXPECT_EQ(clip->data[2], 2);
    EXPECT_EQ(clip->data[799], -1799);

    // An unsupported bit depth gives a null clip and a log message naming the depth, not an
    // exception.
    EXPECT_EQ(Resources::Load<AudioClip>("sound/hi"), nullptr);
    EXPECT_TRUE(Debug::Contains("24-bit"));
    auto stub = Resources::Load<AudioClip>("sound/stub");
    ASSERT_NE(stub, nullptr);
    EXPECT_FLOAT_EQ(stub->length, 1.25f);

    std::string why;
    // These 12 bytes are a bare RIFF header with no chunks after it, so the search for fmt runs
    // off the end and `why` receives the reason.
    EXPECT_EQ(AudioClip::ReadWav("RIFF....WAVE", "x", &why), nullptr);
    EXPECT_EQ(why, "no fmt chunk");
    // A data size larger than the file (a writer that died) reads what is there.
    std::string cut = Wav(1, 1000, 16, std::vector<int16_t>(10, 7));
    // Ten 16-bit samples take 20 bytes. Cutting 4 leaves 16, or 8 whole samples, while the header
    // still claims 20.
    cut.resize(cut.size() - 4);
    auto partial = AudioClip::ReadWav(cut, "cut");
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->samples, 8);
}

}  // namespace
