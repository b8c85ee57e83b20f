// Mission 1 in the window as a player drives it: backing up to the wall
// behind the start and turning beside it the car stays in the picture, seen
// from outside; and what the game sounds like, taken from SDL's disk audio
// driver: the engine note rises with speed, and the crash thump and the
// parked chime are heard at their events.
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "DesktopFixture.h"
#include "level/GameControllerNEW.h"
#include "menu/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleCamera.h"
#include "store/StoreKeys.h"
#include "vehicle/VehicleSounds.h"

using namespace platform;

namespace {

bool Red(DesktopFixture::Pixel p) {
    return p.r > 110 && p.r > 2 * p.g && p.r > 2 * p.b;
}

class DrivingViewWindowTest : public DesktopFixture {
protected:
    CarController* Car() const {
        return GameControllerNEW::playerRef ? GameControllerNEW::playerRef->GetComponentInChildren<CarController>()
                                            : nullptr;
    }
    // Engine on, the semi-automatic selector to R, and the gas held.
    void StartReversing() {
        EngineOnInReverse();
        ASSERT_TRUE(app_->PushKey("Up", true));
    }
    void EngineOnInReverse() {
        ASSERT_TRUE(app_->PushKey("E", true));
        Play(0.1f);
        ASSERT_TRUE(app_->PushKey("E", false));
        Play(0.3f);
        ASSERT_TRUE(app_->PushTapObject("LevelUI/Canvas/HUD/GearPanel/Selector/Flip"));
        Play(0.3f);
    }
    // The car is seen from outside: the camera is out of its body, the body
    // shows in a part of the picture and does not fill it.
    void ExpectCarSeenFromOutside(const char* when) {
        SCOPED_TRACE(when);
        auto* rig = GameObject::FindObjectOfType<VehicleCamera>();
        CarController* car = Car();
        ASSERT_TRUE(rig && car);
        const Bounds box = rig->carBox();
        const Vector3 eye = car->transform()->InverseTransformPoint(Camera::main()->transform()->position());
        const Vector3 lo = box.min() - Vector3::one() * 0.3f, hi = box.max() + Vector3::one() * 0.3f;
        EXPECT_FALSE(eye.x > lo.x && eye.y > lo.y && eye.z > lo.z && eye.x < hi.x && eye.y < hi.y && eye.z < hi.z)
            << "camera in the car at " << eye.x << "," << eye.y << "," << eye.z;
        const Shot img = app_->Capture();
        const int red = Count(img, Rect(0, 0, 1280, 720), Red);
        EXPECT_LT(red, 1280 * 720 * 0.45f) << "the body fills the screen";
        const Rect body = ImageRectOf(GameControllerNEW::playerRef->name + "/Body");
        EXPECT_GT(Count(img, body, Red), 2000) << "the body in view at " << body.x << "," << body.y;
    }
};

TEST_F(DrivingViewWindowTest, BackingUpToTheWallAndTurningKeepsTheCarInViewFromOutside) {
    Open(LevelOptions(2));
    ASSERT_TRUE(app_->isOpen());
    Play(1.2f);
    StartReversing();
    auto* rig = GameObject::FindObjectOfType<VehicleCamera>();
    ASSERT_NE(rig, nullptr);
    // Back all the way to the south wall; the camera rises once it is close.
    ASSERT_TRUE(PlayUntil([&] { return rig->lifted(); }, 12.0f)) << "the wall never came close";
    Play(0.3f);
    ExpectCarSeenFromOutside("at the wall");
    // Turning away along it, still backing.
    ASSERT_TRUE(app_->PushKey("Up", false));
    ASSERT_TRUE(app_->PushKey("Left", true));
    Play(0.8f);
    ExpectCarSeenFromOutside("turning");
    ASSERT_TRUE(app_->PushKey("Left", false));
    // Every view, and the change between them, keeps out of the body.
    for (int i = 0; i < 4; ++i) {
        rig->ChangeCamera();
        for (int f = 0; f < 30; ++f) {
            ASSERT_TRUE(app_->Step());
            const Vector3 eye = Car()->transform()->InverseTransformPoint(Camera::main()->transform()->position());
            const Bounds box = rig->carBox();
            const bool inside = eye.x > box.min().x && eye.y > box.min().y && eye.z > box.min().z &&
                                eye.x < box.max().x && eye.y < box.max().y && eye.z < box.max().z;
            EXPECT_FALSE(inside) << "view " << static_cast<int>(rig->cameraMode) << " frame " << f;
        }
    }
}

// ---- sound ------------------------------------------------------------------------

// The desktop mixer's output as the disk driver writes it: 16-bit stereo at 44.1 kHz.
class DiskAudio {
public:
    explicit DiskAudio(std::string file) : file_(std::move(file)) {
        std::remove(file_.c_str());
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    ~DiskAudio() { std::remove(file_.c_str()); }
    // Frames written so far.
    long frames() const {
        struct stat st {};
        return ::stat(file_.c_str(), &st) == 0 ? static_cast<long>(st.st_size / 4) : 0;
    }
    // The left channel, -1..1.
    std::vector<float> Read() const {
        std::ifstream in(file_, std::ios::binary);
        std::vector<float> out;
        int16_t lr[2];
        while (in.read(reinterpret_cast<char*>(lr), sizeof lr)) out.push_back(lr[0] / 32768.0f);
        return out;
    }

private:
    std::string file_;
};

// The note's fundamental (Hz; the engine clip's is 90 Hz at pitch 1) over a stretch: the shortest lag at which the
// stretch nearly repeats itself.
float Fundamental(const std::vector<float>& s, long from, long to) {
    to = std::min<long>(to, static_cast<long>(s.size()));
    const long minLag = 44100 / 400, maxLag = 44100 / 30;
    if (to - from < 2 * maxLag) return 0;
    std::vector<float> r(maxLag + 1, 0.0f);
    float best = 0;
    for (long lag = minLag; lag <= maxLag; ++lag) {
        double dot = 0, e0 = 0, e1 = 0;
        for (long i = from; i + lag < to; ++i) {
            dot += s[i] * s[i + lag];
            e0 += s[i] * s[i];
            e1 += s[i + lag] * s[i + lag];
        }
        r[lag] = e0 > 0 && e1 > 0 ? static_cast<float>(dot / std::sqrt(e0 * e1)) : 0.0f;
        best = std::max(best, r[lag]);
    }
    for (long lag = minLag + 1; lag < maxLag; ++lag)
        if (r[lag] >= 0.9f * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) return 44100.0f / lag;
    return 0;
}

// Highest normalised correlation of the clip's opening with the output at
// any start in [from, to) (keep the stretch short: a sanitizer build pays
// for every multiplication).
float Heard(const std::vector<float>& s, const AudioClip& clip, long from, long to) {
    const long n = std::min<long>(1024, clip.samples);
    double clipEnergy = 0;
    for (long k = 0; k < n; ++k) clipEnergy += double(clip.data[k]) * clip.data[k] / (32768.0 * 32768.0);
    float best = 0;
    for (long i = std::max(from, 0L); i + n < std::min<long>(to + n, static_cast<long>(s.size())); ++i) {
        double dot = 0, energy = 0;
        for (long k = 0; k < n; ++k) {
            dot += s[i + k] * (clip.data[k] / 32768.0);
            energy += double(s[i + k]) * s[i + k];
        }
        if (energy > 0) best = std::max(best, static_cast<float>(dot / std::sqrt(energy * clipEnergy)));
    }
    return best;
}

class DrivingSoundWindowTest : public DrivingViewWindowTest {
protected:
    void OpenWithSound(bool autopilot) {
        auto o = LevelOptions(2);
        o.mute = false;
        o.autopilot = autopilot;
        Open(o);
        ASSERT_TRUE(app_->isOpen());
        // The music would sound over everything; the effects at the volume
        // the menu's first run sets.
        Play(0.1f);
        PlayerPrefs::SetInt(StoreKeys::Music, 1);
        if (GameObject* m = GameObject::Find("LevelUI/MusicSource")) m->SetActive(false);
        ASSERT_NE(AudioManager::Instance.get(), nullptr);
        AudioManager::Instance->SetSoundVolume(1.0f);
    }
    // Plays until the driver has written `seconds` more of audio.
    long Listen(float seconds) {
        const long until = audio_->frames() + static_cast<long>(seconds * 44100);
        while (audio_->frames() < until)
            if (!app_->Step()) break;
        return audio_->frames();
    }
    std::unique_ptr<DiskAudio> audio_;
};

// A scripted drive: the engine started, reverse selected, the gas held all
// the way back to the wall behind the start.
TEST_F(DrivingSoundWindowTest, EngineNoteRisesWithSpeedAndHittingTheWallThumps) {
    audio_ = std::make_unique<DiskAudio>(::testing::TempDir() + "carpark-drive-" + std::to_string(::getpid()) + ".raw");
    OpenWithSound(/*autopilot=*/false);
    Play(1.2f);
    auto* sounds = GameControllerNEW::playerRef->GetComponentInChildren<VehicleSounds>();
    ASSERT_NE(sounds, nullptr);
    CarController* car = Car();
    ASSERT_FALSE(sounds->engineSource()->isPlaying()) << "silent before the engine starts";
    EngineOnInReverse();
    // Idle, then faster and faster.
    std::vector<std::pair<long, long>> stretches;
    std::vector<float> speeds;
    for (float kmh : {0.0f, 1.5f, 6.0f}) {
        if (kmh > 0) {
            if (kmh == 1.5f) {
                ASSERT_TRUE(app_->PushKey("Up", true));
            }
            ASSERT_TRUE(PlayUntil([&] { return car->speed >= kmh; }, 10.0f)) << kmh;
        }
        ASSERT_TRUE(PlayUntil([&] { return sounds->engineSource()->isPlaying(); }, 3.0f));
        const long from = Listen(0.05f);
        stretches.push_back({from, Listen(0.2f)});
        speeds.push_back(car->speed);
    }
    long hitAt = -1;
    ASSERT_TRUE(PlayUntil([&] {
        if (sounds->crashes() > 0) hitAt = audio_->frames();
        return hitAt >= 0;
    }, 20.0f)) << "never reached the wall";
    const long after = Listen(0.5f);
    const float idlePitch = sounds->minPitch;
    app_->Close();  // the scene, and `sounds` with it, goes
    const std::vector<float> s = audio_->Read();
    ASSERT_GT(s.size(), static_cast<size_t>(after - 4096));

    std::vector<float> notes;
    for (const auto& [from, to] : stretches) notes.push_back(Fundamental(s, from, to));
    EXPECT_NEAR(notes[0], 90.0f * idlePitch, 3.0f) << "the idle note";
    for (size_t i = 1; i < notes.size(); ++i)
        EXPECT_GT(notes[i], notes[i - 1] * 1.03f) << "at " << speeds[i] << " km/h";
    EXPECT_GT(notes.back(), notes[0] * 1.25f);
    auto crash = Resources::Load<AudioClip>("sound/crash");
    ASSERT_TRUE(crash);
    const float thump = Heard(s, *crash, hitAt - 4096, after);
    EXPECT_GT(thump, 0.8f) << "the thump at the wall";
    // (The engine's note alone matches the thump's low tone a little.)
    EXPECT_LT(Heard(s, *crash, hitAt - 8192 - 22050, hitAt - 8192), thump - 0.25f) << "and not before";
}

// The autopilot parks mission 1: the chime as the clear camera rises.
TEST_F(DrivingSoundWindowTest, TheCarParksToAChime) {
    audio_ = std::make_unique<DiskAudio>(::testing::TempDir() + "carpark-park-" + std::to_string(::getpid()) + ".raw");
    OpenWithSound(/*autopilot=*/true);
    auto* gc = GameObject::FindObjectOfType<GameControllerNEW>();
    ASSERT_NE(gc, nullptr);
    const long start = audio_->frames();
    long parkedAt = -1;
    ASSERT_TRUE(PlayUntil([&] {
        if (parkedAt < 0 && gc->virtualCamera && gc->virtualCamera->Priority == 20) parkedAt = audio_->frames();
        return parkedAt >= 0;
    }, 40.0f));
    const long after = Listen(0.6f);
    app_->Close();
    const std::vector<float> s = audio_->Read();
    auto parked = Resources::Load<AudioClip>("sound/parked");
    ASSERT_TRUE(parked);
    const float chime = Heard(s, *parked, parkedAt - 4096, after);
    EXPECT_GT(chime, 0.8f) << "the chime after the car parked";
    EXPECT_LT(Heard(s, *parked, std::max(start, parkedAt - 8192 - 22050), parkedAt - 8192), chime * 0.6f)
        << "and not before";
}

}  // namespace
