/*
 * Runs one round of the puzzle on the game screen and slides that screen against the level list
 * and the main panel. Start measures the screen, then parks it beside the list or, without a list,
 * calls init at once; init resets the shared GameData flags, builds the board and starts the
 * one-second countdown. gameWin ends the round and turns the time left into stars. Ways out stop
 * the countdown or fade to another scene, and the slides hold GameData's isLock so that a second
 * press cannot start another move halfway.
 */
#include "puzzle/MainScript.h"

#include "platform/core/Debug.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/DOTween.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/Localization.h"
#include "puzzle/ScreenParts.h"
#include "puzzle/TipPanel.h"
#include "puzzle/WinPanel.h"
#include "puzzle/slidebox.h"
#include "services/AdsCallerManager.h"

namespace Velkor_slidebox {

using namespace platform;

namespace {

// Looks the board up by name on each call and keeps no pointer, so callers must handle null when
// the object or its component is absent.
slidebox* Builder() {
    GameObject* go = GameObject::Find("slidebox");
    return go ? go->GetComponent<slidebox>() : nullptr;
}

// The level menu's list refresh, on the parent of the level list.
void RefreshLevelList(GameObject* list) {
    if (Transform* parent = list->transform()->parent())
        SendMessage(*parent->gameObject(), "refreshView");
}

}  // namespace

// Works on time used, not time left. With the limit of 120, 110 seconds left means 10 used and
// gives 3 stars, 109 gives 2, 90 (30 used) gives 1 and 89 gives 0.
int MainScript::starsFor(int secondsLeft) {
    const int t = kTimeLimit - secondsLeft;
    if (t <= 10) return 3;
    if (t <= 15) return 2;
    if (t <= 30) return 1;
    return 0;
}

void MainScript::Start() {
    refreshView();
    all_game = GameObject::Find("all_game");
    all_level = GameObject::Find("all_level");
    // Measures the parent rectangle of the game screen, or this object's own transform when there
    // is no all_game. If that is not a RectTransform, corners and moveX keep their zeros and the
    // slides have no sideways distance.
    if (auto* rt = dynamic_cast<RectTransform*>(all_game ? all_game->transform()->parent()
                                                         : transform())) {
        Vector3 c[4];
        rt->GetLocalCorners(c);
        for (int i = 0; i < 4; ++i) corners[static_cast<size_t>(i)] = c[i];
        // The horizontal distance between corners 3 and 0, one screen width. A game screen placed
        // at x = moveX lies just outside the view on the right.
        moveX = c[3].x - c[0].x;
    }
    // With a level list in the scene the game screen waits off screen and no round starts here;
    // without one the current level begins right away.
    if (all_level) {
        if (all_game) PlaceX(all_game.get(), moveX);
    } else {
        init();
    }
    if (panelWin && !winpanel) winpanel = panelWin->GetComponent<WinPanel>();
    GameData::getInstance()->main = this;
}

void MainScript::OnDestroy() {
    GameData* gd = GameData::getInstance();
    // Clears the shared pointer only while it still names this object, so a controller that has
    // registered itself since then is kept.
    if (gd->main.get() == this) gd->main = nullptr;
}

void MainScript::init() {
    slidebox* builder = Builder();
    if (!builder) {
        Debug::LogError("MainScript: no \"slidebox\" board builder in the scene");
        return;
    }
    // A new board is a new game: its own clock, and no win yet.
    GameData* gd = GameData::getInstance();
    gd->isWin = false;
    gd->isOver = false;
    gd->isTesting = false;  // the editor's level belongs to the editor's test screen
    // Panels the back key left up over the last board.
    if (winpanel && panelWin && panelWin->activeSelf()) winpanel->reset();
    if (auto* tip = GetComponentInChildren<TipPanel>(true)) tip->reset();
    builder->init();
    // The old countdown has to end before the new one starts; two running together would each take
    // a second off timeCount.
    stopCountdown();
    timeCount = kTimeLimit;
    if (timeTxt) timeTxt->text = std::to_string(timeCount);
    countdown_ = StartCoroutine(waitAsecond());
    // Set after the start without risk of a lost update: the routine waits a second before it can
    // reach the line that clears this flag.
    counting_ = true;
}

void MainScript::stopCountdown() {
    // StopCoroutine is reached only while a countdown is marked as running, so calling this twice,
    // or before the first init, does nothing.
    if (counting_) StopCoroutine(countdown_);
    counting_ = false;
}

Routine MainScript::waitAsecond() {
    while (true) {
        co_await WaitForSeconds(1.0f);
        GameData* gd = GameData::getInstance();
        // Tested after the wait, so a win during that second takes no more time off. At zero the
        // loop just ends: the round goes on, and a later win counts as 120 seconds used, which is
        // 0 stars.
        if (timeCount <= 0 || gd->isWin) break;
        --timeCount;
        if (timeTxt) timeTxt->text = std::to_string(timeCount);
    }
    counting_ = false;
}

void MainScript::refreshView() {
    GameData* gd = GameData::getInstance();
    // cLevel counts from 0 and the label from 1, so cLevel 4 shows as 5.
    SetLabel("lb_level", std::to_string(gd->cLevel + 1));
    SetPressable("btnTip", true);
    if (GameObject* t = GameObject::Find("timeTxt")) timeTxt = t->GetComponent<Text>();
    if (timeTxt) timeTxt->text = std::to_string(timeCount);
    if (GameObject::Find("lb_ins")) SetLabel("lb_ins", Localization::Get("lb_ins"));
}

void MainScript::OnRetryClick() {
    if (GameData::getInstance()->isLock) return;
    GameManager::getInstance()->playSfx("click");
    if (slidebox* builder = Builder()) {
        builder->clear(false);
        // init builds on a board that was just emptied, and it also restarts the clock at
        // kTimeLimit.
        init();
    }
    SetPressable("btnTip", true);
}

void MainScript::gameWin() {
    GameManager* gm = GameManager::getInstance();
    gm->playSfx("win");
    GameData* gd = GameData::getInstance();
    // True for cLevel 1, 3, 5 and so on, the levels labelled 2, 4 and 6; the first level never
    // asks for an interstitial.
    if (gd->cLevel >= 1 && gd->cLevel % 2 == 1)
        if (AdsCallerManager* ads = AdsCallerManager::Instance()) ads->ShowInterstitial();
    gd->isWin = true;
    // The clock stops before the stars are worked out, so the stars, the time on the panel and
    // timeCount agree.
    stopCountdown();
    lastStars = starsFor(timeCount);
    if (panelWin) {
        panelWin->SetActive(true);
        SetLabel(Child(panelWin.get(), "bg/lb_time"),
                 "Solved in " + std::to_string(kTimeLimit - timeCount) + " s");
        if (!winpanel) winpanel = panelWin->GetComponent<WinPanel>();
        if (winpanel) winpanel->showHidePanel(lastStars);
    }
    // Outside the panel block, so the win is recorded even in a scene without a win panel.
    gd->recordWin(GameData::difficulty, gd->cLevel);
    gm->submitGameCenter();
}

void MainScript::buttonHandler(GameObject* control) {
    GameManager::getInstance()->playSfx("click");
    if (!control) return;
    // The stand-alone flow's scenes when the build has them; in this game the
    // level list and the main panel are panels of this scene.
    const bool btnMain = control->name == "btnMain";
    const bool btnMenu = control->name == "btnMenu";
    if (!btnMain && !btnMenu) return;
    const std::string scene = btnMain ? "MainMenu" : "LevelMenu";
    // A scene listed in the build takes precedence and is reached through the fade. Otherwise
    // btnMenu slides to the list, which checks the lock itself, while btnMain has its lock checked
    // here because showMainPanel does not test it.
    if (SceneManager::FindBuildEntry(scene)) {
        fadeIn(scene);
    } else if (btnMenu) {
        loadLevelScene();
    } else if (!GameData::getInstance()->isLock) {
        showMainPanel();
    }
}

void MainScript::showMainPanel() {
    GameObject* mainPanel = GameObject::Find("all_mainMenu");
    if (!mainPanel || !all_game) return;
    stopCountdown();
    if (slidebox* builder = Builder()) builder->clear(false);
    GameData* gd = GameData::getInstance();
    // Taken only after the early return above, since the lock is released when the slide of
    // all_game completes; a lock taken without that slide would stay on.
    gd->isLock = true;
    // The main panel slides in from the left over the game screen; the level
    // list waits one width to the right, where its start button expects it.
    const float width = ParentWidth(mainPanel);
    PlaceX(mainPanel, -width);
    const Vector3 mp = mainPanel->transform()->localPosition();
    DOLocalMove(mainPanel->transform(), Vector3(0, mp.y, 0), 1.0f).SetEase(Ease::OutBounce);
    const Vector3 gp = all_game->transform()->localPosition();
    Ref<GameObject> list = all_level;
    DOLocalMove(all_game->transform(), Vector3(moveX, gp.y, 0), 1.0f)
        .SetEase(Ease::OutBounce)
        .OnComplete([list, width] {
            if (list) PlaceX(list.get(), width);
            GameData::getInstance()->isLock = false;
        });
}

void MainScript::loadLevelScene() {
    GameData* gd = GameData::getInstance();
    if (gd->isLock) return;
    GameManager::getInstance()->playSfx("click");
    GameObject* list = GameObject::Find("all_level");
    // Find sees active objects only, so a list that has been switched off is reached through the
    // reference kept by Start.
    if (!list && all_level) list = all_level.get();
    if (!list) {
        SceneManager::LoadScene("LevelMenu");
        return;
    }
    gd->isLock = true;
    stopCountdown();
    // Activated before the refresh and the slide. The list moves to x = 0 while the game screen
    // leaves to moveX, both after 0.4 s and over 1 s, so they travel together.
    list->SetActive(true);
    RefreshLevelList(list);
    Ref<GameObject> listRef = list;
    Ref<GameObject> game = all_game;
    const float x = moveX;
    const Vector3 lp = list->transform()->localPosition();
    DOLocalMove(list->transform(), Vector3(0, lp.y, 0), 1.0f)
        .SetDelay(0.4f)
        .SetEase(Ease::OutBounce)
        .OnComplete([listRef, game, x] {
            if (listRef) PlaceX(listRef.get(), 0.0f);
            if (game) PlaceX(game.get(), x);
        });
    if (all_game) {
        const Vector3 gp = all_game->transform()->localPosition();
        DOLocalMove(all_game->transform(), Vector3(moveX, gp.y, 0), 1.0f)
            .SetDelay(0.4f)
            .SetEase(Ease::OutBounce)
            .OnComplete([] { GameData::getInstance()->isLock = false; });
    } else {
        // No game screen means no second slide to release the lock on completion, so it is
        // released at once.
        gd->isLock = false;
    }
    if (slidebox* builder = Builder()) builder->clear(false);
}

void MainScript::loadMainScene() {
    if (GameObject* p = GameObject::Find("particle")) p->SetActive(false);
    if (SceneManager::FindBuildEntry("MainMenu"))
        SceneManager::LoadScene("MainMenu");
    else
        showMainPanel();
}

void MainScript::fadeIn(const std::string& sceneName) {
    // An active mask means a fade is already under way, so a second press cannot queue another
    // scene load. Without a mask the call does nothing, the load included.
    if (!mask || mask->gameObject()->activeSelf()) return;
    mask->gameObject()->SetActive(true);
    mask->color = Color(0, 0, 0, 0);
    Ref<Image> ref = mask;
    // The callbacks capture a Ref to the image and not this, and test it on each step; if the
    // image is gone, the getter reports the end value.
    DOTween::To([ref] { return ref ? ref->color.a : 1.0f; },
                [ref](float a) {
                    if (ref) ref->color.a = a;
                },
                1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .OnComplete([sceneName] { SceneManager::LoadScene(sceneName); });
}

void MainScript::fadeOut() {
    if (!mask) return;
    mask->gameObject()->SetActive(true);
    mask->color = Color(0, 0, 0, 1);
    Ref<Image> ref = mask;
    DOTween::To([ref] { return ref ? ref->color.a : 0.0f; },
                [ref](float a) {
                    if (ref) ref->color.a = a;
                },
                0.0f, 1.0f)
        .SetEase(Ease::Linear)
        .OnComplete([ref] {
            // Switching the mask off uncovers the screen and also lets a later fadeIn run, as that
            // one refuses to start while the mask is active.
            if (ref) ref->gameObject()->SetActive(false);
        });
}

// all_game, all_level, moveX and corners are not listed because Start works them out from the
// scene.
void MainScript::Reflect(platform::ComponentBuilder<MainScript>& r) {
    r.FIELD(timeCount);
    r.FIELD(timeTxt);
    r.FIELD(panelWin);
    r.FIELD(mask);
    r.METHOD(init);
    r.METHOD(refreshView);
    r.METHOD(OnRetryClick);
    r.METHOD(gameWin);
    r.METHOD(buttonHandler);
    r.METHOD(loadLevelScene);
    r.METHOD(loadMainScene);
    r.METHOD(fadeOut);
}

}  // namespace Velkor_slidebox
