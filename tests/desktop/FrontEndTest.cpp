// The parts of the desktop front end that need no display: its command
// line, the sound mixer fed from the engine's audio model, SDL events
// turned into the engine's input, and the text clean-up before layout.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/AudioOutput.h"
#include "app/desktop/DesktopOptions.h"
#include "app/desktop/InputBridge.h"
#include "app/desktop/TextRenderer.h"
#include "platform/Platform.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/DeviceProfile.h"
#include "platform/ui/Input.h"
#include "platform/vehiclekit/MobileInput.h"

using namespace platform;
using carpark::desktop::AudioOutput;
using carpark::desktop::DesktopOptions;
using carpark::desktop::InputBridge;

namespace {

// Each row is read into a new DesktopOptions and its result compared; rows that succeed also carry
// a check of the values stored. The error rows cover a size that is too small or lacks its height,
// a zero step, a negative delay, a word for a number, a switch without its value and an unknown
// switch.
TEST(DesktopOptionsTest, ReadsItsOwnSwitchesAndPassesDeviceOnesOn) {
    using P = DesktopOptions::Parse;
    struct Case {
        std::vector<std::string> args;
        P result;
        std::function<bool(const DesktopOptions&)> check;
    };
    const Case cases[] = {
        {{},
         P::Ok,
         [](const DesktopOptions& o) {
             return o.scene == 0 && o.width == 1280 && o.height == 720;
         }},
        {{"--scene", "2", "--size", "720x1280", "--fixed-dt", "0.02"},
         P::Ok,
         [](const DesktopOptions& o) {
             return o.scene == 2 && o.width == 720 && o.height == 1280 && o.fixedDt == 0.02f;
         }},
        {{"--screenshot", "a.png", "--after", "3.5"},
         P::Ok,
         [](const DesktopOptions& o) {
             return o.screenshot == "a.png" && o.screenshotAfter == 3.5f;
         }},
        {{"--do", "1 log hi", "--input", "2 key Up down", "--input", "3 tap 10 20"},
         P::Ok,
         [](const DesktopOptions& o) { return o.script.size() == 1 && o.input.size() == 2; }},
        {{"--memory", "1024", "--scene", "1"},
         P::Ok,
         [](const DesktopOptions& o) {
             // The memory switch ends up in the global DeviceProfile and not in the options
             // object, which is why the loop resets that profile around the rows.
             return o.scene == 1 && DeviceProfile::systemMemorySize == 1024;
         }},
        {{"--help"}, P::Help, nullptr},
        {{"--size", "10x10"}, P::Error, nullptr},
        {{"--size", "1280"}, P::Error, nullptr},
        {{"--fixed-dt", "0"}, P::Error, nullptr},
        {{"--after", "-1"}, P::Error, nullptr},
        {{"--scene", "two"}, P::Error, nullptr},
        {{"--scene"}, P::Error, nullptr},
        {{"--bogus"}, P::Error, nullptr},
        // The checks of the switches both runners share.
        {{"--memory", "lots"}, P::Error, nullptr},
        {{"--do", "1 log a", "--do", "2 frob"}, P::Error, nullptr},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        // Without this, a value set by an earlier row could satisfy the check of a later one.
        DeviceProfile::Reset();
        DesktopOptions o;
        std::string error;
        EXPECT_EQ(DesktopOptions::Read(c.args, o, error), c.result) << error;
        // An error has to come with a message for the user; Help is not held to that.
        if (c.result == P::Error) {
            EXPECT_FALSE(error.empty());
        }
        // Rows without a check hold an empty std::function, and calling one throws.
        if (c.check) {
            EXPECT_TRUE(c.check(o));
        }
    }
    // The last rows may have changed the profile, which outlives this test in the process.
    DeviceProfile::Reset();
}

// The engine is global, so it is reset on both sides of a test: before, to start from a known
// state, and after, to leave nothing behind for the next one.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallEngine();
        Engine::Reset();
    }
    void TearDown() override { Engine::Reset(); }
};

using AudioOutputTest = EngineTest;

// A clip of `frames` mono frames at a constant level of 0.5.
std::shared_ptr<AudioClip> Tone(int frames) {
    auto clip = AudioClip::Create("tone", frames, 1, 44100);
    // Half of the 16-bit full scale: 16384 / 32768 = 0.5, the level the mixing tests start from.
    clip->data.assign(static_cast<size_t>(frames), int16_t{16384});
    return clip;
}

// Follows a sound from the model to the samples: Play starts the source, Sync takes the model's
// state over into the mixer, and Mix renders it. The expected level is the clip's 0.5 times the
// source volume times the listener volume, so a listener at 0.5 gives 0.25, unless the source
// ignores the listener or is muted.
TEST_F(AudioOutputTest, MixesWhatTheModelPlaysWithVolumeLoopAndListenerVolume) {
    struct Case {
        const char* name;
        float volume;
        float listener;
        bool ignoreListener;
        bool mute;
        bool loop;
        float level;      // expected at the start
        float levelLate;  // expected after the clip's length
    };
    const Case cases[] = {
        {"full", 1, 1, false, false, false, 0.5f, 0},
        {"source volume", 0.5f, 1, false, false, false, 0.25f, 0},
        {"listener volume", 1, 0.5f, false, false, false, 0.25f, 0},
        {"listener volume ignored", 1, 0.5f, true, false, false, 0.5f, 0},
        {"muted", 1, 1, false, true, false, 0, 0},
        {"looping", 0.5f, 1, false, false, true, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        AudioListener::volume = c.listener;
        GameObject* go = GameObject::New("Speaker");
        auto* src = go->AddComponent<AudioSource>();
        // With this off, the explicit Play() below is what starts the source, after its settings
        // are in place.
        src->playOnAwake = false;
        src->clip = Tone(4410);  // 0.1 s
        src->volume = c.volume;
        src->loop = c.loop;
        src->mute = c.mute;
        src->ignoreListenerVolume = c.ignoreListener;
        src->Play();
        // A new mixer for each row, so no voice is carried over from the row before.
        AudioOutput out;
        out.Sync();
        // Samples are interleaved in left and right pairs: frame f has its left sample at 2 * f
        // and its right one just after it.
        std::vector<float> buf(2 * 8820);
        out.Mix(buf.data(), 8820);  // twice the clip
        EXPECT_NEAR(buf[0], c.level, 1e-3);
        EXPECT_NEAR(buf[1], c.level, 1e-3) << "mono plays on both sides";
        // Frame 8000 is beyond the clip's 4410 frames, so a single play is silent there, while a
        // looping one is 3590 frames into its second pass.
        EXPECT_NEAR(buf[2 * 8000], c.levelLate, 1e-3);
    }
}

// Sync is called again and again while sounds play, so it must tell a voice it already has from a
// new one. The first half checks that a running voice keeps its place and goes away on Stop; the
// second, that a one-shot is heard exactly once.
TEST_F(AudioOutputTest, KeepsItsCursorAcrossFramesAndPlaysShortOneShotsOnce) {
    GameObject* go = GameObject::New("Speaker");
    auto* src = go->AddComponent<AudioSource>();
    src->playOnAwake = false;
    src->clip = Tone(44100);
    src->Play();
    AudioOutput out;
    out.Sync();
    std::vector<float> buf(2 * 441);
    out.Mix(buf.data(), 441);
    // The engine moves on by 0.01 s, which is the 441 frames just mixed at 44.1 kHz, so model and
    // mixer stand at the same place. A restarted voice would have its cursor at 0.
    Engine::Frame(0.01f);
    out.Sync();
    ASSERT_EQ(out.voices().size(), 1u);
    EXPECT_NEAR(out.voices()[0].cursor, 441.0, 1.0) << "the mixer's own position, not a restart";
    src->Stop();
    Engine::Frame(0.01f);
    out.Sync();
    EXPECT_TRUE(out.voices().empty()) << "stopped in the model, silent in the mixer";

    // A click shorter than a frame has ended in the model by the next read.
    src->PlayOneShot(Tone(100));
    // 100 frames last about 2.3 ms and this engine frame about 16.7 ms, so the following Sync has
    // to start a sound that is already over in the model.
    Engine::Frame(1.0f / 60.0f);
    out.Sync();
    // Clears the samples of the earlier mix, so that the levels read below can only come from this
    // one.
    std::fill(buf.begin(), buf.end(), 0.0f);
    out.Mix(buf.data(), 200);
    // Frame 50 lies within the 100-frame click and frame 150 after its end.
    EXPECT_NEAR(buf[2 * 50], 0.5f, 1e-3);
    EXPECT_NEAR(buf[2 * 150], 0.0f, 1e-3);
    // No engine frame has passed since the last Sync, so the same finished click could be met
    // again; it must not start a second time.
    out.Sync();
    out.Mix(buf.data(), 200);
    EXPECT_NEAR(buf[2 * 50], 0.0f, 1e-3) << "played once";
}

using InputBridgeTest = EngineTest;

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    // SDL_Event is a union, and a motion event is read through its motion member, so the position
    // is written there as well.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    }
    return e;
}
SDL_Event Key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    return e;
}

// Handle takes in the SDL event and the next Engine::Frame makes it visible through Input, so each
// phase is checked after a frame of its own. An ended touch is still reported for one frame and is
// gone in the next.
TEST_F(InputBridgeTest, MouseIsFingerZeroWithTheScreenYUp) {
    InputBridge b;
    b.SetMapping(640, 360, 1280, 720);  // a window at half the screen's size
    b.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    Engine::Frame(1.0f / 60.0f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The centre of the window pixel is scaled by two: (100 + 0.5) * 2 = 201. For y the result is
    // also flipped: 720 - (50 + 0.5) * 2 = 619.
    EXPECT_NEAR(Input::GetTouch(0).position.x, 201.0f, 0.01f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 619.0f, 0.01f);
    b.Handle(Mouse(SDL_MOUSEMOTION, 110, 50));
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    b.Handle(Mouse(SDL_MOUSEBUTTONUP, 110, 50));
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::mousePresent()) << "the game sees a finger, not a hovering mouse";

    // SDL's fingers are fingers 1 and up, placed from their window fractions.
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // The id SDL gives is arbitrary; the game must see finger 1, as 0 is kept for the mouse.
    f.tfinger.fingerId = 77;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    b.Handle(f);
    Engine::Frame(1.0f / 60.0f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // A quarter of the window's 360 rows is 90, and from there it goes as for the mouse: 720 - (90
    // + 0.5) * 2 = 539.
    EXPECT_NEAR(Input::GetTouch(0).position.y, 539.0f, 0.01f);

    // While the overlay takes the screen, nothing reaches the game.
    b.SetPointerFilter([](Vector2, TouchPhase) { return true; });
    // The finger from above is still down. It is released and given two frames, one to end and one
    // to disappear, so that the zero count below speaks for the filter alone.
    b.ReleaseAll();
    Engine::Frame(1.0f / 60.0f);
    Engine::Frame(1.0f / 60.0f);
    b.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(Input::touchCount(), 0);
}

// A key has two effects to check: the key state the game reads from Input, and the on-screen
// control it works. The bridge is not handed the controls made here, so it has to find them
// through the engine.
TEST_F(InputBridgeTest, KeysReachTheGameAndWorkTheDrivingControls) {
    GameObject* panel = GameObject::New("Controls");
    std::map<MobileButtonType, MobileInput*> controls;
    for (MobileButtonType t :
         {MobileButtonType::Gas, MobileButtonType::Brake, MobileButtonType::Left,
          MobileButtonType::Right, MobileButtonType::Handbrake}) {
        auto* m = GameObject::New("Button", panel->transform())->AddComponent<MobileInput>();
        m->buttonType = t;
        controls[t] = m;
    }
    InputBridge b;
    struct Case {
        SDL_Keycode key;
        KeyCode code;
        // Empty for a key that works no control.
        std::optional<MobileButtonType> control;
    };
    const Case cases[] = {
        {SDLK_UP, KeyCode::UpArrow, MobileButtonType::Gas},
        {SDLK_w, KeyCode::W, MobileButtonType::Gas},
        {SDLK_DOWN, KeyCode::DownArrow, MobileButtonType::Brake},
        {SDLK_s, KeyCode::S, MobileButtonType::Brake},
        {SDLK_LEFT, KeyCode::LeftArrow, MobileButtonType::Left},
        {SDLK_a, KeyCode::A, MobileButtonType::Left},
        {SDLK_RIGHT, KeyCode::RightArrow, MobileButtonType::Right},
        {SDLK_d, KeyCode::D, MobileButtonType::Right},
        {SDLK_SPACE, KeyCode::Space, MobileButtonType::Handbrake},
        {SDLK_ESCAPE, KeyCode::Escape, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        b.Handle(Key(c.key, true));
        Engine::Frame(1.0f / 60.0f);
        EXPECT_TRUE(Input::GetKeyDown(c.code));
        // An empty optional equals no button type, so Escape must leave all five controls
        // released; any other key must press its own control and none of the rest.
        for (auto [t, m] : controls) EXPECT_EQ(m->pressing(), c.control == t);
        b.Handle(Key(c.key, false));
        Engine::Frame(1.0f / 60.0f);
        EXPECT_TRUE(Input::GetKeyUp(c.code));
        for (auto [t, m] : controls) EXPECT_FALSE(m->pressing());
    }
    // Two keys on one control: it lets go only when both are up.
    b.Handle(Key(SDLK_UP, true));
    b.Handle(Key(SDLK_w, true));
    b.Handle(Key(SDLK_UP, false));
    // No engine frame runs between these events, so Handle itself has to update the control. W
    // still holds the gas after Up is let go.
    EXPECT_TRUE(controls[MobileButtonType::Gas]->pressing());
    b.Handle(Key(SDLK_w, false));
    EXPECT_FALSE(controls[MobileButtonType::Gas]->pressing());
    // A control that comes back while its key is held is pressed again.
    b.Handle(Key(SDLK_UP, true));
    // Switching the object off and on drops the press although Up is still down. It stays dropped
    // until BeginFrame, which applies the held keys to the controls again.
    controls[MobileButtonType::Gas]->gameObject()->SetActive(false);
    controls[MobileButtonType::Gas]->gameObject()->SetActive(true);
    EXPECT_FALSE(controls[MobileButtonType::Gas]->pressing());
    b.BeginFrame();
    EXPECT_TRUE(controls[MobileButtonType::Gas]->pressing());
}

// Known tags go and the text between them stays, spaces included. Angle brackets that form no
// known tag are ordinary text and must come through unchanged, be it a comparison or an unfamiliar
// name.
TEST(TextRendererTest, DropsRichTextTagsOnly) {
    using carpark::desktop::TextRenderer;
    EXPECT_EQ(TextRenderer::StripTags("<b>MISSION</b> <color=#ff0000>1</color>"), "MISSION 1");
    EXPECT_EQ(TextRenderer::StripTags("<size=40>big</size> <i>x</i>"), "big x");
    EXPECT_EQ(TextRenderer::StripTags("a < b > c"), "a < b > c");
    EXPECT_EQ(TextRenderer::StripTags("<unknown>"), "<unknown>");
}

}  // namespace
