// The puzzle shell: text table and labels, sounds by name with the mute
// switches, effect recycling, the back key, the leaderboard log lines.
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/Localization.h"
#include "puzzle/TextLocalizer.h"
#include "puzzle/musicScript.h"

using namespace Velkor_slidebox;
using namespace platform;

namespace {

// The sound helpers work on one object named "music": MusicObject() creates it, Players() finds it
// again by name, and Playing() counts over its players. A test must therefore call MusicObject()
// before it uses the other two, and Sounds() before it expects a clip to play.
class ShellTest : public puzzletest::PuzzleFixture {
protected:
    // A "music" object with its player, started.
    musicScript* MusicObject() {
        GameObject* go = GameObject::New("music");
        auto* m = go->AddComponent<musicScript>();
        // One frame runs so that the component has been started when the test gets it back.
        Engine::Frame(1.0f / 60.0f);
        return m;
    }
    // Four clips of half a second each. "bgmusic" and "other" differ in the "bg" prefix, which
    // decides whether playMusic treats a name as background music.
    void Sounds() {
        for (const char* n : {"click", "win", "bgmusic", "other"})
            Write(std::string("resources/sound/") + n + ".clip.json", "{\"length\": 0.5}");
    }
    std::vector<AudioSource*> Players() {
        return GameObject::Find("music")->GetComponents<AudioSource>();
    }
    // Counts players, not names: two players sounding "click" give 2. The clip pointer is tested
    // before its name is read, because a player may have no clip.
    int Playing(const std::string& clip) {
        int n = 0;
        for (AudioSource* s : Players())
            if (s->isPlaying() && s->clip && s->clip->name == clip) ++n;
        return n;
    }
};

TEST_F(ShellTest, LanguageFileFormat) {
    // The text mixes both line endings and ends without one. The doubled backslash puts a
    // backslash and an "n" into the file text, which the parser must turn into a line feed.
    const Localization::Table t = Localization::ParseText(
        "# a comment line without equals\r\n"
        "  title =  Car Park  \r\n"
        "lb_ins = Slide the cars\\nand drive out\n"
        "sum = a=b\n"
        "\n"
        "two = one\\ntwo\\nthree",
        "English");
    EXPECT_EQ(t.size(), 4u);
    EXPECT_EQ(t.at("title"), "Car Park");
    EXPECT_EQ(t.at("lb_ins"), "Slide the cars\nand drive out");
    // The split is at the first equals sign, so the value may contain more of them.
    EXPECT_EQ(t.at("sum"), "a=b");
    EXPECT_EQ(t.at("two"), "one\ntwo\nthree");
}

TEST_F(ShellTest, DuplicateKeyIsReportedAndKeepsTheFirstValue) {
    const Localization::Table t =
        Localization::ParseText("a = first\nb = x\na = second\n", "English");
    EXPECT_EQ(t.at("a"), "first");
    // Line numbers in the message count from 1, and the line named is the repeat, not the first
    // use.
    EXPECT_TRUE(Debug::Contains("English line 3: duplicate key \"a\""));
}

TEST_F(ShellTest, LineWithoutEqualsIsReportedWithFileAndLine) {
    // The log is emptied first because the test counts its entries below.
    Debug::Clear();
    const Localization::Table t = Localization::ParseText(
        "# comment\n\n  \r\nbtnOK = OK\n  btnNext Next \r\nbtnRetry = Retry\n", "English");
    EXPECT_EQ(t.size(), 2u);
    ASSERT_EQ(Debug::Entries().size(), 1u);
    EXPECT_NE(Debug::Entries()[0].message.find("English line 5: no \"=\" in \"btnNext Next\""),
              std::string::npos)
        << Debug::Entries()[0].message;
}

TEST_F(ShellTest, TextTableChoosesTheFirstLanguageAndFallsBackToTheKey) {
    Write("resources/lang/English.txt", "hello = Hello\n");
    Write("resources/lang/German.txt", "hello = Hallo\n");
    auto* loc = GameObject::New("Localization")->AddComponent<Localization>();
    loc->languages = {Resources::Load<TextAsset>("lang/English"),
                      Resources::Load<TextAsset>("lang/German")};
    int raised = 0;
    loc->onLocalize.AddListener([&] { ++raised; });
    EXPECT_EQ(Localization::Get("hello"), "Hello");  // no language yet: the first
    // The first lookup chose language 0 by itself, and that choice raises the event just as an
    // explicit one does.
    EXPECT_EQ(raised, 1);
    // Each file has a single key, so the 2 counts languages and not texts.
    EXPECT_EQ(loc->data.size(), 2u);
    loc->SetLanguage(1);
    EXPECT_EQ(Localization::Get("hello"), "Hallo");
    loc->SetLanguage(2);  // no such file: unchanged, nothing raised
    // One event came from the first lookup and one from SetLanguage(1). Index 2 is past the end of
    // the two languages and adds none.
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Localization::Get("missing.key"), "missing.key");
}

TEST_F(ShellTest, LabelsFollowTheLanguageAndShowMissingKeysAsThemselves) {
    Write("resources/lang/English.txt", "lb_ins = Slide\\nout\n");
    Write("resources/lang/German.txt", "lb_ins = Schieben\n");
    auto* loc = GameObject::New("Localization")->AddComponent<Localization>();
    loc->languages = {Resources::Load<TextAsset>("lang/English"),
                      Resources::Load<TextAsset>("lang/German")};

    // The object is inactive while it is put together, so the key and the Text are in place when
    // activation wakes the localizer. Activated any earlier, the localizer would find no key and
    // remove itself.
    auto label = [](const char* key) {
        GameObject* go = GameObject::New(key);
        go->SetActive(false);
        go->AddComponent<Text>();
        go->AddComponent<TextLocalizer>()->key = key;
        go->SetActive(true);
        return go->GetComponent<Text>();
    };
    Text* ins = label("lb_ins");
    Text* missing = label("noSuchKey");
    // The text is already filled in by activation, with no language change needed.
    EXPECT_EQ(ins->text, "Slide\nout");
    EXPECT_EQ(missing->text, "noSuchKey");
    loc->SetLanguage(1);
    EXPECT_EQ(ins->text, "Schieben");

    // A label without a key, or without a text, removes its localizer.
    GameObject* bare = GameObject::New("bare");
    // This object has a key but no Text, which is one of the two reasons for removal.
    bare->SetActive(false);
    bare->AddComponent<TextLocalizer>()->key = "lb_ins";
    bare->SetActive(true);
    // The removal is checked after a frame, once the destroyed component has gone from the object.
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(bare->GetComponent<TextLocalizer>(), nullptr);

    // A destroyed label no longer hears the language change.
    const size_t before = loc->onLocalize.ListenerCount();
    // From here on ins points to a destroyed component and must not be used again.
    DestroyImmediate(ins->gameObject());
    EXPECT_EQ(loc->onLocalize.ListenerCount(), before - 1);
    // Raises the event once more with the label gone. A listener left behind would now write to a
    // destroyed Text.
    loc->SetLanguage(0);
}

TEST_F(ShellTest, SecondSingletonDestroysItsOwnObject) {
    auto* first = GameObject::New("A")->AddComponent<Localization>();
    // A Ref tests false once its object is destroyed, which a plain pointer could not show.
    Ref<GameObject> second = GameObject::New("B");
    second->AddComponent<Localization>();
    Engine::Frame(1.0f / 60.0f);
    EXPECT_FALSE(second);
    EXPECT_EQ(Localization::Instance(), first);
    // With the holder gone the slot is empty again: the second object did not take it over. Asking
    // for the instance then gives null and logs the message checked below.
    DestroyImmediate(first->gameObject());
    EXPECT_FALSE(Localization::IsInstance());
    EXPECT_EQ(Localization::Instance(), nullptr);
    EXPECT_TRUE(
        Debug::Contains("An instance of Localization is needed in the scene, but there is none."));
}

TEST_F(ShellTest, MuteSwitchesStopMusicAndEffectsFromStarting) {
    Sounds();
    MusicObject();
    GameManager* gm = GameManager::getInstance();
    GameData* gd = GameData::getInstance();
    // The flags read the other way round from their names: 0 lets the sound play and 1 mutes it.
    // In {1, 0, 0, 1} the music is muted and the click is heard. The two switches are independent,
    // so all four combinations are tried.
    struct Case {
        int sound, sfx;
        int music, click;
    } cases[] = {{0, 0, 1, 1}, {1, 0, 0, 1}, {0, 1, 1, 0}, {1, 1, 0, 0}};
    for (const Case& c : cases) {
        // Every case must start silent. Stopping the players directly as well catches those that
        // the manager no longer lists.
        gm->stopBGMusic();
        gm->stopAllSFX();
        for (AudioSource* s : Players()) s->Stop();
        gd->isSoundOn = c.sound;
        gd->isSfxOn = c.sfx;
        // The music is forced, so that a name remembered from the case before cannot make the call
        // do nothing.
        gm->playMusic("bgmusic", true);
        AudioSource* sfx = gm->playSfx("click");
        EXPECT_EQ(Playing("bgmusic"), c.music) << c.sound << c.sfx;
        EXPECT_EQ(Playing("click"), c.click) << c.sound << c.sfx;
        // A muted effect gives the caller a null pointer, so callers have to check the result.
        EXPECT_EQ(sfx != nullptr, c.click == 1);
    }
}

TEST_F(ShellTest, MusicPlaysOncePerNameAndLoopsOnOnePlayer) {
    Sounds();
    MusicObject();
    GameManager* gm = GameManager::getInstance();
    gm->playMusic("bgmusic");
    gm->playMusic("bgmusic");        // the same music again: nothing
    gm->playMusic("bgmusic", true);  // forced: the player holding it restarts
    // Three calls have left a single player: neither the repeat nor the forced restart added one.
    EXPECT_EQ(Players().size(), 1u);
    EXPECT_TRUE(Players()[0]->loop);
    EXPECT_EQ(gm->musicName, "bgmusic");
    EXPECT_EQ(gm->bgMusic.get(), Players()[0]);
    gm->playMusic("other");  // not a "bg" name: plays, but is not the background music
    // The new music silences the old, yet musicName still says "bgmusic". The name therefore tells
    // which background music was last chosen, not what is sounding.
    EXPECT_EQ(Playing("bgmusic"), 0);
    EXPECT_EQ(Playing("other"), 1);
    EXPECT_EQ(gm->musicName, "bgmusic");
    gm->stopBGMusic();
    EXPECT_EQ(gm->musicName, "");
}

TEST_F(ShellTest, NoSoundWithoutTheMusicObject) {
    Sounds();
    GameManager* gm = GameManager::getInstance();
    gm->playMusic("bgmusic");
    // With no object to hold a player, the manager gives null and does not fail.
    EXPECT_EQ(gm->playSfx("click"), nullptr);
    EXPECT_FALSE(gm->bgMusic);
    // The manager has already been used without the object, so this shows that it does not hold on
    // to the failed lookup.
    MusicObject();  // a later scene brings it
    EXPECT_NE(GameManager::getInstance()->playSfx("click"), nullptr);
}

TEST_F(ShellTest, EffectListKeepsTheFirstPlayerOfEachName) {
    Sounds();
    MusicObject();
    GameManager* gm = GameManager::getInstance();
    gm->playSfx("click");
    gm->playSfx("click");
    gm->playSfx("win");
    // Three effects were started, but the list has one entry per name: the second click plays
    // without being listed.
    EXPECT_EQ(gm->currentSFX.size(), 2u);
    EXPECT_EQ(gm->sfxdic["click"], 1);
    // This stops the listed click and sets its mark to 0. The second click is unknown to the list
    // and plays on, hence the count of 1 below.
    gm->stopMusic("click");
    EXPECT_EQ(gm->sfxdic["click"], 0);
    EXPECT_EQ(Playing("click"), 1);
    gm->stopAllSFX();
    EXPECT_TRUE(gm->currentSFX.empty());
    EXPECT_TRUE(gm->sfxdic.empty());
    EXPECT_EQ(Playing("win"), 0);
}

TEST_F(ShellTest, OneShotPlayersAreRecycledPastThirty) {
    // Up to 30 players are left alone; beyond that the 15 oldest go in one sweep. So 31 leaves 16
    // and 32 leaves 17, while 30 stays 30.
    struct Case {
        int effects, left;
    } cases[] = {{30, 30}, {31, 16}, {32, 17}};
    for (const Case& c : cases) {
        // The reset clears what the previous case built, so the types, the clips and the music
        // object are set up again in this order.
        Engine::Reset();
        RegisterPuzzleTypes();
        Sounds();
        musicScript* m = MusicObject();
        GameManager* gm = GameManager::getInstance();
        std::vector<Ref<AudioSource>> made;
        for (int i = 0; i < c.effects; ++i) made.emplace_back(gm->playSfx("click"));
        // Long enough for the sweep to run but shorter than the half-second clips, so players go
        // because of their number and not because their sound ended.
        Engine::Advance(0.12f);
        EXPECT_EQ(static_cast<int>(m->asgroups.size()), c.left) << c.effects;
        EXPECT_EQ(static_cast<int>(Players().size()), c.left) << c.effects;
        if (c.left < c.effects) {
            // Indexes 0 to 14 are the 15 oldest, so these two lines check both sides of the cut.
            EXPECT_FALSE(made[14]) << "the oldest go";
            EXPECT_TRUE(made[15]);
        }
    }
}

TEST_F(ShellTest, MusicObjectSurvivesSceneLoadsAndStartsOnce) {
    musicScript* m = MusicObject();
    EXPECT_TRUE(musicScript::loaded);
    // No scene is loaded here. Being in the persistent scene is what lets the object outlive later
    // loads.
    EXPECT_EQ(m->gameObject()->scene(), SceneManager::PersistentScene());
    EXPECT_FALSE(Debug::Contains("slidebox/GameLevel/MainMenu")) << "not in this build: not loaded";
}

TEST_F(ShellTest, BackKeyNavigatesTheStandAloneScenes) {
    for (const char* n : {"Game", "LevelMenu", "MainMenu", "Other"})
        Write(std::string("scenes/") + n + ".json", "{\"objects\": []}");
    struct Case {
        const char* from;
        const char* to;
    } cases[] = {{"Game", "LevelMenu"}, {"LevelMenu", "MainMenu"}, {"Other", "Other"}};
    for (const Case& c : cases) {
        Engine::Reset();
        RegisterPuzzleTypes();
        Sounds();
        SceneManager::SetBuildTable({{0, "Game", "scenes/Game.json"},
                                     {1, "LevelMenu", "scenes/LevelMenu.json"},
                                     {2, "MainMenu", "scenes/MainMenu.json"},
                                     {3, "Other", "scenes/Other.json"}});
        ASSERT_TRUE(SceneManager::LoadSceneNow(c.from));
        MusicObject();
        GameManager::getInstance()->playSfx("click");
        // Time is stopped first, so that a scale of 1 afterwards proves that the back key restored
        // it.
        Time::timeScale = 0.0f;
        Input::SetKey(KeyCode::Escape, true);
        Engine::Frame(1.0f / 60.0f);
        Input::SetKey(KeyCode::Escape, false);
        // The key is up again, and two more frames give the requested scene time to become the
        // active one.
        Engine::Frame(1.0f / 60.0f);
        Engine::Frame(1.0f / 60.0f);
        // "Other" stays where it is, with its time scale and its effect list untouched.
        EXPECT_EQ(SceneManager::GetActiveScene()->name, c.to) << c.from;
        // Not a puzzle scene: the key is that scene's, and a paused game stays paused.
        EXPECT_EQ(Time::timeScale, std::string(c.from) != "Other" ? 1.0f : 0.0f) << c.from;
        EXPECT_EQ(GameManager::getInstance()->currentSFX.empty(), std::string(c.from) != "Other")
            << c.from;
    }
    // The build table is emptied so that this test's scenes are not left for the next one.
    SceneManager::SetBuildTable({});
}

// The puzzle as one scene: its panels stand for the stand-alone scenes, and
// the back key walks from the game screen to the level list, to the main
// panel, and from there to the driving game's menu for the device.
TEST_F(ShellTest, BackKeyWalksThePuzzleScenesPanelsBackToTheMenu) {
    // Screens is 800 wide, and a hidden panel is parked one width aside at -800. The game panel
    // has no offset and is therefore the one showing.
    Write("scenes/Puzzle.json", R"({"objects": [{"name": "Canvas",
        "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [{"name": "Screens",
        "components": [{"type": "RectTransform", "sizeDelta": [800, 600]}], "children": [
        {"name": "all_mainMenu", "components": [{"type": "RectTransform", "anchoredPosition": [-800, 0]}]},
        {"name": "all_level", "components": [{"type": "RectTransform", "anchoredPosition": [-800, 0]}]},
        {"name": "all_game", "components": [{"type": "RectTransform"}]}]}]}]})");
    for (const char* n : {"Menu", "MenuLowEnd"}) Write(std::string("scenes/") + n + ".json", "{\"objects\": []}");
    SceneManager::SetBuildTable({{1, "Menu", "scenes/Menu.json"},
                                 {121, "Puzzle", "scenes/Puzzle.json"},
                                 {124, "MenuLowEnd", "scenes/MenuLowEnd.json"}});
    // This setting decides between the two menus: with 1 the last step must end in MenuLowEnd, not
    // in Menu.
    PlayerPrefs::SetInt("LowEndDevice", 1);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Puzzle"));
    MusicObject();
    auto x = [](const char* panel) { return GameObject::Find(panel)->transform()->localPosition().x; };
    // One full key press: down for a frame, then up for a frame, so that the next call counts as a
    // new press.
    auto back = [] {
        Input::SetKey(KeyCode::Escape, true);
        Engine::Frame(1.0f / 60.0f);
        Input::SetKey(KeyCode::Escape, false);
        Engine::Frame(1.0f / 60.0f);
    };
    back();
    EXPECT_EQ(x("all_level"), 0.0f);
    // The panel that is left goes to the other side, at +800, while the new one takes 0.
    EXPECT_EQ(x("all_game"), 800.0f);
    back();
    EXPECT_EQ(x("all_mainMenu"), 0.0f);
    EXPECT_EQ(x("all_level"), 800.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Puzzle");
    back();
    // Leaving the puzzle is a real scene load, unlike the panel steps, so it gets some frames to
    // finish.
    for (int i = 0; i < 10; ++i) Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "MenuLowEnd");
    SceneManager::SetBuildTable({});
}

// A stand-in for the stand-alone flow's fade panel.
class FadeProbe : public Behaviour {
public:
    int exits = 0;
    void exit() { ++exits; }
};

TEST_F(ShellTest, BackKeyOnTheMainMenuSendsExitToTheFadePanel) {
    // The registration must come before the scene is loaded: it lets the scene file create the
    // component by its type name and lets "exit" be called by name.
    TypeRegistry::Register<FadeProbe>("FadeProbe").Method("exit", &FadeProbe::exit);
    Write(
        "scenes/MainMenu.json",
        "{\"objects\": [{\"name\": \"PanelFade\", \"components\": [{\"type\": \"FadeProbe\"}]}]}");
    SceneManager::SetBuildTable({{2, "MainMenu", "scenes/MainMenu.json"}});
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    MusicObject();
    Input::SetKey(KeyCode::Escape, true);
    Engine::Frame(1.0f / 60.0f);
    Input::SetKey(KeyCode::Escape, false);
    Engine::Frame(1.0f / 60.0f);
    // One press must send exactly one exit, although the key state spans two frames.
    EXPECT_EQ(GameObject::Find("PanelFade")->GetComponent<FadeProbe>()->exits, 1);
    SceneManager::SetBuildTable({});
}

TEST_F(ShellTest, LeaderboardHooksOnlyWriteLogLines) {
    GameManager* gm = GameManager::getInstance();
    gm->submitGameCenter();
    // Until isAuthored is set, a submit writes nothing about a score.
    EXPECT_FALSE(Debug::Contains("submitting score"));
    gm->isAuthored = true;
    gm->submitGameCenter();
    gm->ShowLeaderboard();
    std::vector<std::string> lines;
    for (const LogEntry& e : Debug::Entries()) lines.push_back(e.message);
    // The whole log is compared, so any other message written during this test would fail it too.
    EXPECT_EQ(lines, (std::vector<std::string>{"submitting score...", "submitting score to GC...",
                                               "showLeaderboard"}));
}

}  // namespace
