/*
 * Runs the puzzle's one-time start-up and plays music and effects by name through the musicScript
 * on the "music" object. Background music is remembered by source and name so that it can be kept,
 * replaced or stopped. Effects are listed in currentSFX, with sfxdic telling which names are
 * already there. Without a "music" object the play calls do nothing.
 */
#include "puzzle/GameManager.h"

#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "puzzle/GameData.h"
#include "puzzle/Localization.h"
#include "puzzle/musicScript.h"

namespace Velkor_slidebox {

using platform::AudioClip;
using platform::AudioSource;
using platform::Debug;
using platform::GameObject;

namespace {
std::unique_ptr<GameManager>& Storage() {
    static std::unique_ptr<GameManager> s;
    return s;
}

// Gives null with a warning when the clip is missing; the callers pass the result on to
// PlayAudioClip as it is.
std::shared_ptr<AudioClip> LoadSound(const std::string& name) {
    auto clip = platform::Resources::Load<AudioClip>("sound/" + name);
    if (!clip) Debug::LogWarning("GameManager: sound \"sound/" + name + "\" not found");
    return clip;
}
}  // namespace

GameManager* GameManager::getInstance() {
    if (!Storage()) Storage() = std::make_unique<GameManager>();
    GameManager* gm = Storage().get();
    // The "music" object may come with a later scene than the first call.
    if (!gm->music) gm->music = GameObject::Find("music");
    return gm;
}

void GameManager::ResetStatics() {
    Storage().reset();
    inited = false;
}

void GameManager::init() {
    // The flag is static and set before the work, so later calls, even one made during the
    // start-up, return at once. ResetStatics clears it for a new run.
    if (inited) return;
    inited = true;
    initLocalize();
    GameData::getInstance()->loadProgress();
}

void GameManager::initLocalize() {
    // The system language is read and not used: the first file is always chosen.
    const int systemLanguage = 0;
    // The language is set only if a text table exists already or is found in the scene.
    if (Localization::IsInstance() || GameObject::FindObjectOfType<Localization>())
        Localization::Instance()->SetLanguage(systemLanguage);
}

void GameManager::playMusic(const std::string& str, bool isforce) {
    if (!music) return;
    // Asking for the remembered track again changes nothing, so the music is not restarted;
    // isforce starts it anew.
    if (!isforce && bgMusic && musicName == str) return;
    std::shared_ptr<AudioClip> clip = LoadSound(str);
    // The value 1 means muted, despite the name; the same goes for isSfxOn in playSfx.
    if (GameData::getInstance()->isSoundOn == 1) return;
    if (bgMusic) bgMusic->Stop();
    auto* player = music->GetComponent<musicScript>();
    AudioSource* src = player ? player->PlayAudioClip(clip, true) : nullptr;
    // Only names that begin with "bg" are remembered as background music, for the test above and
    // for stopBGMusic.
    if (str.rfind("bg", 0) == 0) {
        musicName = str;
        bgMusic = src;
    }
}

AudioSource* GameManager::playSfx(const std::string& str) {
    if (!music || GameData::getInstance()->isSfxOn == 1) return nullptr;
    auto* player = music->GetComponent<musicScript>();
    if (!player) return nullptr;
    AudioSource* src = player->PlayAudioClip(LoadSound(str), false);
    // A name enters currentSFX once; its 1 in sfxdic holds back further entries until stopAllSFX
    // or stopMusic resets it.
    if (src && sfxdic[str] != 1) {
        currentSFX.emplace_back(src);
        sfxdic[str] = 1;
    }
    return src;
}

void GameManager::stopBGMusic() {
    if (bgMusic) bgMusic->Stop();
    // With the name cleared, playMusic no longer takes the same track for the current one and can
    // start it again without isforce.
    musicName.clear();
}

void GameManager::stopAllSFX() {
    for (auto& src : currentSFX)
        if (src) src->Stop();
    // Both are emptied together: a leftover 1 in sfxdic would keep the next source of that name
    // out of the list.
    currentSFX.clear();
    sfxdic.clear();
}

void GameManager::stopMusic(const std::string& name) {
    if (!music) return;
    for (AudioSource* src : music->GetComponents<AudioSource>()) {
        // An empty name stops the first source on the object; otherwise the first one whose clip
        // has the name is stopped, and the search ends there.
        if (name.empty()) {
            src->Stop();
            return;
        }
        if (src->clip && src->clip->name == name) {
            src->Stop();
            if (auto it = sfxdic.find(name); it != sfxdic.end()) it->second = 0;
            return;
        }
    }
}

void GameManager::submitGameCenter() {
    if (!isAuthored) return;
    Debug::Log("submitting score...");
    Debug::Log("submitting score to GC...");
}

void GameManager::ShowLeaderboard() {
    Debug::Log("showLeaderboard");
}

}  // namespace Velkor_slidebox
