// The puzzle's main panel and the small scene components of the shell.
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Application.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "puzzle/CameraControls.h"
#include "puzzle/Explosion.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/Localization.h"
#include "puzzle/PanelMain.h"
#include "puzzle/musicScript.h"

using namespace Velkor_slidebox;
using namespace platform;

namespace {

// Builds a small menu scene by hand and checks the main panel, the camera drag and the touch push
// on it, one headless frame at a time. The panel tests call Panel() first, which fills the
// pointers below, then Step(), so that the panel's start has run before they look at it. The last
// two tests build their own camera objects and do without both. Tests with a case table reset the
// engine and register the puzzle's types again for each case, so that no object is carried into
// the next one.
class PanelTest : public puzzletest::PuzzleFixture {
protected:
    // The base set-up has to run first: it makes the temporary content folder that Write() fills.
    // The clips and the language file must be there before Panel() loads from them.
    void SetUp() override {
        PuzzleFixture::SetUp();
        Screen::SetResolution(1280, 720);
        for (const char* n : {"click", "bgmusic"})
            Write(std::string("resources/sound/") + n + ".clip.json", "{\"length\": 0.5}");
        Write("resources/lang/English.txt", "mainTitle = Car Park Puzzle\n");
    }
    RectTransform* Rect(const char* name, Transform* parent, float width = 100) {
        GameObject* go = GameObject::New(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(Vector2(width, 100));
        return rt;
    }
    // screens (800 wide) / all_mainMenu (PanelMain, maintitle, the two switches), all_level; music.
    void Panel(bool withLevelList = true) {
        // The music object, the texts and the siblings are created before the panel component,
        // which is added last, so that it starts in a complete scene.
        GameObject::New("music")->AddComponent<musicScript>();
        auto* loc = GameObject::New("Localization")->AddComponent<Localization>();
        loc->languages = {Resources::Load<TextAsset>("lang/English")};
        RectTransform* screens = Rect("screens", nullptr, 800);
        RectTransform* main = Rect("all_mainMenu", screens);
        title = Rect("maintitle", main)->gameObject()->AddComponent<Text>();
        for (const char* n : {"ToggleMusic", "ToggleSfx"}) {
            auto* t = Rect(n, main)->gameObject()->AddComponent<Toggle>();
            (std::string(n) == "ToggleMusic" ? music : sfx) = t;
        }
        if (withLevelList) {
            level = Rect("all_level", screens)->gameObject();
            // The list waits one width of "screens" to the right. The odd height of 10 lets a test
            // see that the slide changes x and leaves y alone.
            level->transform()->SetLocalPosition(Vector3(800, 10, 0));
        }
        panel = main->gameObject()->AddComponent<PanelMain>();
        panel->moreGamesUrl = "market://dev?id=maker";
        panel->reviewUrl = "market://details?id=";
        panel->appId = "123456";
        // These listeners are the link from a switch to the panel: a test that calls SetIsOn with
        // a new value gets to OnToggle through them.
        music->onValueChanged.AddListener([this](bool) { panel->OnToggle(music); });
        sfx->onValueChanged.AddListener([this](bool) { panel->OnToggle(sfx); });
    }
    // Counts sources rather than answering yes or no, so music started twice would show up as 2.
    // It needs the "music" object, so Panel() must have run.
    int Playing(const std::string& clip) {
        int n = 0;
        for (AudioSource* s : GameObject::Find("music")->GetComponents<AudioSource>())
            if (s->isPlaying() && s->clip && s->clip->name == clip) ++n;
        return n;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Frame(1.0f / 60.0f);
    }

    PanelMain* panel = nullptr;
    Text* title = nullptr;
    Toggle* music = nullptr;
    Toggle* sfx = nullptr;
    GameObject* level = nullptr;
};

TEST_F(PanelTest, StartSetsTitleWidthAndSwitchesFromTheStore) {
    // A switch that is on means muted, and the store holds 1 for it. With sound 0 the music switch
    // is off and one source plays; with sound 1 it is on and none does. The third case mixes the
    // two values, so that swapped keys would be noticed.
    struct Case {
        int sound, sfx;
        bool musicOn, sfxOn;
        int playing;
    } cases[] = {{0, 0, false, false, 1}, {1, 1, true, true, 0}, {1, 0, true, false, 0}};
    for (const Case& c : cases) {
        Engine::Reset();
        RegisterPuzzleTypes();
        // The store is written before the panel exists, because the values are picked up at its
        // start.
        PlayerPrefs::SetInt("sound", c.sound);
        PlayerPrefs::SetInt("sfx", c.sfx);
        Panel();
        Step();
        EXPECT_EQ(title->text, "Car Park Puzzle");
        EXPECT_FLOAT_EQ(panel->moveX, 800);
        EXPECT_EQ(music->isOn(), c.musicOn) << c.sound;
        EXPECT_EQ(sfx->isOn(), c.sfxOn) << c.sfx;
        EXPECT_EQ(Playing("bgmusic"), c.playing)
            << "the switch starts the music when it is not muted";
    }
}

TEST_F(PanelTest, SwitchesMuteAndAreStored) {
    Panel();
    Step();
    ASSERT_EQ(Playing("bgmusic"), 1);
    // The store is empty here, so the music begins unmuted. Switching on stops it and stores 1;
    // switching off starts a single source again and stores 0.
    music->SetIsOn(true);
    EXPECT_EQ(Playing("bgmusic"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("sound"), 1);
    EXPECT_EQ(GameData::getInstance()->isSoundOn, 1);
    music->SetIsOn(false);
    EXPECT_EQ(Playing("bgmusic"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("sound"), 0);

    // The start switched the effects off (their first change): the second one clicks.
    GameManager::getInstance()->playSfx("click");
    sfx->SetIsOn(true);
    EXPECT_EQ(Playing("click"), 0) << "muting stops the effects and plays none";
    EXPECT_EQ(PlayerPrefs::GetInt("sfx"), 1);
    sfx->SetIsOn(false);
    EXPECT_EQ(Playing("click"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("sfx"), 0);
}

TEST_F(PanelTest, ButtonsByName) {
    Panel();
    Step();
    GameData* gd = GameData::getInstance();
    // The lock has to swallow the click, so the leaderboard's log line may appear only after the
    // same button is pressed again unlocked.
    gd->isLock = true;
    GameObject* gc = GameObject::New("btnGC");
    panel->OnClick(gc);
    EXPECT_FALSE(Debug::Contains("showLeaderboard")) << "locked";
    gd->isLock = false;
    panel->OnClick(gc);
    EXPECT_TRUE(Debug::Contains("showLeaderboard"));
    panel->OnClick(GameObject::New("btnMore"));
    panel->OnClick(GameObject::New("btnReview"));
    panel->OnClick(GameObject::New("btnOther"));
    // Two addresses from three clicks: the unknown name opens nothing, and the review address is
    // reviewUrl with appId put behind it.
    EXPECT_EQ(Application::OpenedURLs(),
              (std::vector<std::string>{"market://dev?id=maker", "market://details?id=123456"}));

    panel->OnClick(GameObject::New("btnStart"));
    EXPECT_TRUE(level->activeSelf());
    EXPECT_FALSE(gd->isLock) << "no level menu to clear it: not left locked";
    // Both panels move left by the 800 of moveX: the list from 800 to 0, the main panel from 0 to
    // -800.
    Engine::Advance(1.1f);
    EXPECT_NEAR(level->transform()->localPosition().x, 0, 1e-3f);
    EXPECT_NEAR(level->transform()->localPosition().y, 10, 1e-3f);
    EXPECT_NEAR(panel->transform()->localPosition().x, -800, 1e-3f);
}

TEST_F(PanelTest, WithoutALevelListTheLevelMenuSceneIsAdded) {
    Panel(false);
    Step();
    // The first frame must not ask for the scene yet; the request is expected in the second, where
    // it shows as a log line.
    EXPECT_FALSE(Debug::Contains("LevelMenu"));
    Step();
    EXPECT_TRUE(Debug::Contains("Scene 'LevelMenu' is not in the build table"));
}

TEST_F(PanelTest, CameraDragsAgainstTheFingerWithinTheMap) {
    // One moving frame of the largest frame delta (1/3 s) at drag speed 1.
    const float dt = 0.3333333f;
    // The expected position is the finger's move, negated and scaled by speed and frame time: (60,
    // 30) gives (-20, -10). dragAxes 0 moves both axes, 1 only x and 2 only y.
    struct Case {
        int axes;
        Vector2 delta;
        Vector2 at;
    } cases[] = {
        {0, {60, 30}, {-60 * dt, -30 * dt}},
        {1, {60, 30}, {-60 * dt, 0}},
        {2, {60, 30}, {0, -30 * dt}},
        {0, {-6000, 6000}, {30 - 5 * 1280.0f / 720.0f, -20 + 5}},  // clamped to the map
    };
    for (const Case& c : cases) {
        Engine::Reset();
        RegisterPuzzleTypes();
        Screen::SetResolution(1280, 720);
        GameObject* go = GameObject::New("cam");
        go->AddComponent<Camera>()->orthographic = true;
        auto* cc = go->AddComponent<CameraControls>();
        cc->dragSpeed = 1.0f;
        cc->dragAxes = c.axes;
        cc->bounds = Bounds(Vector3::zero(), Vector3(60, 40, 0));
        cc->sizeX = Vector2(-30, -20);
        cc->sizeY = Vector2(30, 20);
        Engine::Frame(1.0f / 60.0f);
        // The limits keep the view's edge on the map: half the view is 5 high and 5 * 1280 / 720 =
        // 8.89 wide, so x ends at 30 - 8.89 = 21.11 and y at -20 + 5 = -15. The last case asks for
        // (2000, -2000) and stops at that corner.
        EXPECT_NEAR(cc->maxX(), 30 - 5 * 1280.0f / 720.0f, 1e-4f);
        EXPECT_NEAR(cc->minY(), -15, 1e-4f);
        Input::SimulateTouch(0, TouchPhase::Began, Vector2(600, 300));
        Engine::Frame(1.0f / 60.0f);
        Input::SimulateTouch(0, TouchPhase::Moved, Vector2(600, 300) + c.delta);
        Engine::Frame(1.0f);  // capped to the largest frame delta
        const Vector3 p = go->transform()->position();
        EXPECT_NEAR(p.x, c.at.x, 1e-3f) << c.axes;
        EXPECT_NEAR(p.y, c.at.y, 1e-3f) << c.axes;
    }
}

TEST_F(PanelTest, TouchDownPushesNearBodiesAway) {
    // With Radius 2 the bodies at distance 1 and 1.5 are in reach and the one at 3 is not.
    struct Case {
        Vector2 body;
        bool pushed;
    } cases[] = {{{1, 0}, true}, {{0, 1.5f}, true}, {{3, 0}, false}};
    for (const Case& c : cases) {
        Engine::Reset();
        RegisterPuzzleTypes();
        Screen::SetResolution(1280, 720);
        GameObject* camGo = GameObject::New("Main Camera");
        camGo->tag = "MainCamera";
        camGo->transform()->SetPosition(Vector3(0, 0, -10));
        camGo->AddComponent<Camera>()->orthographic = true;
        GameObject* go = GameObject::New("box");
        go->transform()->SetPosition(Vector3(c.body.x, c.body.y, 0));
        auto* body = go->AddComponent<Rigidbody2D>();
        // Without gravity the push is the only source of speed, so an untouched body must have
        // exactly zero velocity.
        body->gravityScale = 0;
        auto* ex = go->AddComponent<Explosion>();
        ex->Power = 1;
        ex->Radius = 2;
        Engine::Frame(1.0f / 60.0f);
        Input::SimulateTouch(0, TouchPhase::Began, Vector2(640, 360));  // world (0, 0)
        Engine::Frame(1.0f / 60.0f);
        Engine::Frame(1.0f / 60.0f);
        const Vector2 v = body->velocity();
        if (c.pushed) {
            EXPECT_GT(Vector2::Dot(v, c.body.normalized()), 0.1f) << c.body.x << "," << c.body.y;
            // The cross product of velocity and offset is zero when they are parallel. For the
            // body at (1, 0) it comes to -v.y, so a sideways part would show; the dot product
            // above rules out a pull towards the touch.
            EXPECT_NEAR(v.x * c.body.y - v.y * c.body.x, 0.0f, 1e-4f)
                << "straight away from the touch";
        } else {
            EXPECT_EQ(v, Vector2::zero());
        }
    }
}

}  // namespace
