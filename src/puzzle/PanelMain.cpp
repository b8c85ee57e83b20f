/*
 * Sets up the start panel and reacts to its buttons and switches. Start fades in from black, fills
 * in the title and switches, measures the slide distance and, if no level list is found, adds the
 * LevelMenu scene beside this one. OnClick and OnToggle pick their action by the name of the
 * object, so those names must match the scene. GameData's isLock is shared with the other screens
 * and blocks clicks while it is set.
 */
#include "puzzle/PanelMain.h"

#include <typeinfo>

#include "platform/core/Debug.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/DOTween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/Localization.h"

namespace Velkor_slidebox {

using namespace platform;

namespace {

const char* const kEditorScene = "PuzzleEditor";

Toggle* FindToggle(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<Toggle>() : nullptr;
}

// The level menu's reset of its difficulty panel (it also clears the lock),
// called by name so that the panel works beside any level menu.
bool CallRefreshLevel(GameObject* levelList) {
    // The parent is tried first and the list itself second, stopping at the first object that
    // takes the message. A list at the scene root has no parent, hence the null test.
    for (Transform* t : {levelList->transform()->parent(), levelList->transform()})
        if (t && SendMessage(*t->gameObject(), "refreshLevel")) return true;
    return false;
}

}  // namespace

void PanelMain::Start() {
    GameManager::getInstance()->init();
    if (mask) {
        Image* m = mask.get();
        // The image may be switched off in the scene, so it is activated before the fade and
        // switched off again at the end to stop covering the panel.
        m->gameObject()->SetActive(true);
        m->color = Color(0, 0, 0, 1);
        // The tween holds a Ref and tests it at each step, so it can outlive the image; the getter
        // then reports the end value 0.
        Ref<Image> ref = mask;
        DOTween::To([ref] { return ref ? ref->color.a : 0.0f; },
                    [ref](float a) {
                        if (ref) ref->color.a = a;
                    },
                    0.0f, 1.0f)
            .SetEase(Ease::Linear)
            .OnComplete([ref] {
                if (ref) ref->gameObject()->SetActive(false);
            });
    }
    if (GameObject* title = GameObject::Find("maintitle"))
        if (auto* text = title->GetComponent<Text>()) text->text = Localization::Get("mainTitle");
    // The width of the parent rectangle is the distance the panel slides out. If the parent is
    // missing or is not a RectTransform, moveX stays 0 and the panel does not leave sideways.
    if (auto* parent =
            transform()->parent() ? dynamic_cast<RectTransform*>(transform()->parent()) : nullptr)
        moveX = parent->rect().width;
    GameData* gd = GameData::getInstance();
    if (Toggle* music = FindToggle("ToggleMusic")) music->SetIsOn(gd->isSoundOn == 1);
    if (Toggle* sfx = FindToggle("ToggleSfx")) sfx->SetIsOn(gd->isSfxOn == 1);
    // Looks for an active list only. The additive load keeps this scene open, so the panel and the
    // list can slide against each other.
    if (!GameObject::Find("all_level")) StartCoroutine(addLevelMenu());
}

Routine PanelMain::addLevelMenu() {
    // The load is put off by one frame so that it does not begin inside Start.
    co_await NextFrame{};
    SceneManager::LoadScene("LevelMenu", LoadSceneMode::Additive);
}

void PanelMain::OnClick(GameObject* g) {
    GameData* gd = GameData::getInstance();
    // The lock is tested before the sound, so a click that is refused is also silent.
    if (gd->isLock || !g) return;
    GameManager::getInstance()->playSfx("click");
    const std::string& name = g->name;
    if (name == "btnStart") {
        GameObject* list = GameObject::Find("all_level");
        if (!list) {
            Debug::LogWarning("PanelMain: no level list \"all_level\" to show");
            return;
        }
        list->SetActive(true);
        gd->isLock = true;
        // The lock is set before this call because the receiver's reset is what clears it. When
        // nobody takes the message it is cleared here, or every later click would stop at the
        // first test of OnClick.
        if (!CallRefreshLevel(list)) gd->isLock = false;
        const Vector3 lp = list->transform()->localPosition();
        DOLocalMove(list->transform(), Vector3(0, lp.y, 0), 1.0f).SetEase(Ease::OutBounce);
        const Vector3 mp = transform()->localPosition();
        // The panel leaves to the left while the list comes to x = 0 in the same second. With a
        // parent 1080 wide the panel ends at x = -1080.
        DOLocalMove(transform(), Vector3(-moveX, mp.y, 0), 1.0f).SetEase(Ease::OutBounce);
    } else if (name == "btnMore") {
        // Every platform of this build opens it (there is no web player build).
        Application::OpenURL(moreGamesUrl);
    } else if (name == "btnReview") {
        // The two strings are joined with nothing between them, so reviewUrl has to end exactly
        // where the id begins: "app?id=" and "42" give "app?id=42".
        Application::OpenURL(reviewUrl + appId);
    } else if (name == "btnEditor") {
        // The level editor is a scene of its own.
        if (SceneManager::FindBuildEntry(kEditorScene)) SceneManager::LoadScene(kEditorScene);
    } else if (name == "btnGC") {
        GameManager::getInstance()->ShowLeaderboard();
    }
}

// Each switch is stored as 1 or 0 both in GameData, for the running game, and in PlayerPrefs under
// "sound" or "sfx". Start reads the GameData values back into the switches.
void PanelMain::OnToggle(Toggle* toggle) {
    if (!toggle) return;
    GameData* gd = GameData::getInstance();
    GameManager* gm = GameManager::getInstance();
    const std::string& name = toggle->gameObject()->name;
    if (name == "ToggleMusic") {
        gd->isSoundOn = toggle->isOn() ? 1 : 0;
        if (toggle->isOn())
            gm->stopBGMusic();
        else
            gm->playMusic("bgmusic");
        PlayerPrefs::SetInt("sound", gd->isSoundOn);
    } else if (name == "ToggleSfx") {
        gd->isSfxOn = toggle->isOn() ? 1 : 0;
        if (toggle->isOn()) gm->stopAllSFX();
        PlayerPrefs::SetInt("sfx", gd->isSfxOn);
        // The count covers the effects switch alone and lives as long as the panel: its first
        // change asks for no click, the second and later ones do.
        if (++sfxChanges_ >= 2) gm->playSfx("click");
    }
}

void PanelMain::Reflect(platform::ComponentBuilder<PanelMain>& r) {
    r.FIELD(mask);
    r.FIELD(moreGamesUrl);
    r.FIELD(reviewUrl);
    r.FIELD(appId);
    r.METHOD(OnClick);
    r.METHOD(OnToggle);
}

}  // namespace Velkor_slidebox
