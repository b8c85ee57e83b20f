#include "puzzle/musicScript.h"

#include <cmath>
#include <typeinfo>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/GameModes.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/MainScript.h"
#include "puzzle/slidebox.h"
#include "store/StoreKeys.h"

namespace Velkor_slidebox {

using namespace platform;

namespace {
// The stand-alone flow's first scene; this game's build may not have it.
const char* kStartScene = "slidebox/GameLevel/MainMenu";

// The width of the rectangle a panel slides in: one step from view.
float slideWidth(GameObject* panel) {
    auto* parent = dynamic_cast<RectTransform*>(panel->transform()->parent());
    return parent ? parent->rect().width : 0.0f;
}

// A panel is in view when it is shown and sits in the middle of its
// rectangle; a screen with no rectangle to slide in always is.
bool inView(GameObject* panel) {
    if (!panel->activeInHierarchy()) return false;
    const float width = slideWidth(panel);
    return width <= 0.0f || std::abs(panel->transform()->localPosition().x) < width / 2.0f;
}

void placeX(GameObject* panel, float x) {
    const Vector3 p = panel->transform()->localPosition();
    panel->transform()->SetLocalPosition(Vector3(x, p.y, 0.0f));
}
}  // namespace

void musicScript::Start() {
    if (loaded) return;
    DontDestroyOnLoad(gameObject());
    if (SceneManager::FindBuildEntry(kStartScene)) SceneManager::LoadSceneAsync(kStartScene);
    loaded = true;
    StartCoroutine(recycle());
}

Routine musicScript::recycle() {
    while (true) {
        co_await WaitForSeconds(0.1f);
        if (asgroups.size() <= kMaxPlayers) continue;
        for (size_t i = 0; i < kRecycled; ++i)
            if (asgroups[i]) Destroy(asgroups[i].get());
        asgroups.erase(asgroups.begin(), asgroups.begin() + static_cast<std::ptrdiff_t>(kRecycled));
    }
}

void musicScript::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape) || backKeyFrame == Time::frameCount) return;
    backKeyFrame = Time::frameCount;
    onBackKey();
}

void musicScript::onBackKey() {
    if (leaving && !leaving->isDone()) return;
    Scene* scene = SceneManager::GetActiveScene();
    const std::string name = scene ? scene->name : "";
    const bool standAlone = name == "Game" || name == "LevelMenu" || name == "MainMenu";
    const Panels panels = findPanels();
    // The object outlives the puzzle: in the driving game's scenes the key
    // is theirs, and a time scale set here would undo a level's pause.
    if (!standAlone && !panels[0] && !panels[1] && !panels[2]) return;
    Time::timeScale = 1.0f;
    if (name == "Game") {
        GameManager::getInstance()->stopAllSFX();
        SceneManager::LoadScene("LevelMenu");
    } else if (name == "LevelMenu") {
        GameManager::getInstance()->stopAllSFX();
        SceneManager::LoadScene("MainMenu");
    } else if (name == "MainMenu") {
        GameObject* fade = GameObject::Find("PanelFade");
        if (!fade || !SendMessage(*fade, "exit"))
            Debug::LogWarning("musicScript: message \"exit\" to \"PanelFade\" has no receiver");
    } else {
        backThroughPanels(panels);
    }
}

// In this game the puzzle is one scene whose panels stand for the stand-alone
// scenes: the game screen ("all_game", or the board's screen on its own) for
// "Game", the level list ("all_level") for "LevelMenu" and the main panel
// ("all_mainMenu") for "MainMenu".
musicScript::Panels musicScript::findPanels() {
    GameObject* game = GameObject::Find("all_game");
    if (!game)
        if (MainScript* screen = GameData::getInstance()->main.get()) game = screen->gameObject();
    return {game, GameObject::Find("all_level"), GameObject::Find("all_mainMenu")};
}

// The back key leaves the panel in view for the next one back that the scene
// has, at once (a slide would lock out the next press), and the last of them
// for the driving game's menu.
void musicScript::backThroughPanels(const Panels& panels) {
    const int n = static_cast<int>(panels.size());
    int current = 0;
    while (!panels[current]) ++current;
    for (int i = current; i < n; ++i)
        if (panels[i] && inView(panels[i])) {
            current = i;
            break;
        }
    GameManager* gm = GameManager::getInstance();
    gm->stopAllSFX();
    for (int i = current + 1; i < n; ++i) {
        if (!panels[i]) continue;
        if (current == 0)
            if (GameObject* board = GameObject::Find("slidebox"))
                if (auto* builder = board->GetComponent<slidebox>()) builder->clear(false);
        panels[i]->SetActive(true);
        placeX(panels[i], 0.0f);
        placeX(panels[current], slideWidth(panels[current]));
        if (i == 1)
            if (Transform* parent = panels[1]->transform()->parent())
                SendMessage(*parent->gameObject(), "refreshView");
        GameData::getInstance()->isLock = false;
        return;
    }
    gm->stopBGMusic();
    const bool lowEnd = PlayerPrefs::GetInt(StoreKeys::LowEndDevice) == 1;
    leaving = SceneManager::LoadSceneAsync(lowEnd ? GameScenes::LowEndMenu : GameScenes::Menu);
}

AudioSource* musicScript::PlayAudioClip(std::shared_ptr<AudioClip> clip, bool isloop) {
    if (!clip) return nullptr;
    if (isloop) {
        for (AudioSource* src : GetComponents<AudioSource>())
            if (src->clip && src->clip->name == clip->name) {
                src->Play();
                return src;
            }
    }
    auto* src = gameObject()->AddComponent<AudioSource>();
    src->playOnAwake = false;
    src->clip = std::move(clip);
    src->minDistance = 1.0f;
    src->maxDistance = 50.0f;
    src->rolloffMode = AudioRolloffMode::Linear;
    src->loop = isloop;
    src->Play();
    if (!isloop) asgroups.emplace_back(src);
    return src;
}

void musicScript::Reflect(platform::ComponentBuilder<musicScript>& /*r*/) {}

}  // namespace Velkor_slidebox
