#include "puzzle/musicScript.h"

#include <typeinfo>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Input.h"
#include "puzzle/GameManager.h"

namespace Velkor_slidebox {

using namespace platform;

namespace {
// The stand-alone flow's first scene; this game's build may not have it.
const char* kStartScene = "slidebox/GameLevel/MainMenu";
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
    if (Input::GetKeyDown(KeyCode::Escape)) onBackKey();
}

void musicScript::onBackKey() {
    Time::timeScale = 1.0f;
    Scene* scene = SceneManager::GetActiveScene();
    const std::string name = scene ? scene->name : "";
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
    }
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

}  // namespace Velkor_slidebox
