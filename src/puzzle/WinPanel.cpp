/*
 * Shows the result of a won level and starts what follows it. showHidePanel toggles the panel with
 * a scale tween, and canShow stays false until that tween's callback has run. The button handlers
 * only record the choice in GameData (a new cLevel, or isOver) and start the hide; hidden() acts
 * on it when the shrink is over.
 */
#include "puzzle/WinPanel.h"

#include <string>

#include "platform/core/Reflection.h"
#include "platform/tween/DOTween.h"
#include "platform/ui/Image.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/Localization.h"
#include "puzzle/MainScript.h"
#include "puzzle/ScreenParts.h"
#include "puzzle/slidebox.h"

namespace Velkor_slidebox {

using namespace platform;

namespace {
const Color kStarOn(1.0f, 0.8f, 0.2f, 1.0f);
const Color kStarOff(0.3f, 0.32f, 0.38f, 1.0f);
}  // namespace

void WinPanel::OnEnable() {
    GameObject* bg = Child(gameObject(), "bg");
    if (!btnBack) btnBack = Child(bg, "btnBack");
    if (!btnConti) btnConti = Child(bg, "btnConti");
    if (!btnRetry) btnRetry = Child(bg, "btnRetry");
    SetLabel(Child(bg, "txtComplete"), Localization::Get("levelComplete"));
    SetLabel(btnConti.get(), Localization::Get("btnNext"));
    SetLabel(btnBack.get(), Localization::Get("btnOK"));
    SetLabel(btnRetry.get(), Localization::Get("btnRetry"));
    GameData* gd = GameData::getInstance();
    // cLevel counts from 0: with 10 levels, level 9 is the last, so back is shown and continue is
    // not.
    const bool last =
        gd->cLevel >= GameData::totalLevel[static_cast<size_t>(GameData::difficulty)] - 1;
    if (btnBack) btnBack->SetActive(last);
    if (btnConti) btnConti->SetActive(!last);
}

void WinPanel::showStars() {
    GameObject* row = Child(gameObject(), "bg/stars");
    // With stars at 2, star1 and star2 are lit and star3 is dimmed.
    for (int i = 1; i <= 3; ++i)
        if (GameObject* star = Child(row, "star" + std::to_string(i)))
            if (auto* img = star->GetComponent<Image>()) img->color = i <= stars ? kStarOn : kStarOff;
}

void WinPanel::showHidePanel(int nStarGet) {
    if (!canShow) return;
    GameObject* bg = Child(gameObject(), "bg");
    if (!bg) return;
    Ref<WinPanel> self = this;
    if (!isShowed) {
        // The star count matters only on opening; the handlers pass 0 because a hide ignores it.
        stars = nStarGet;
        showStars();
        bg->transform()->SetLocalScale(Vector3::zero());
        // SetUpdate(true) makes the tween ignore the time scale, so the panel still opens, and its
        // callback still runs, while game time is stopped.
        DOScale(bg->transform(), Vector3(1, 1, 1), 1.0f)
            .SetEase(Ease::OutElastic)
            .SetUpdate(true)
            .OnComplete([self] {
                if (!self) return;
                self->isShowed = true;
                self->canShow = true;
            });
    } else {
        DOScale(bg->transform(), Vector3::zero(), 0.4f)
            .SetEase(Ease::Linear)
            .SetUpdate(true)
            .OnComplete([self] {
                if (self) self->hidden();
            });
    }
    // Set for both directions; the completion callbacks, or reset(), allow the next toggle.
    canShow = false;
}

void WinPanel::hidden() {
    isShowed = false;
    gameObject()->SetActive(false);
    canShow = true;
    GameData* gd = GameData::getInstance();
    // Without a win the panel just closes: the board is not rebuilt and isLock is not touched.
    if (!gd->isWin) return;
    if (!gd->isOver)
        if (GameObject* go = GameObject::Find("slidebox"))
            if (auto* builder = go->GetComponent<slidebox>()) {
                // Only the old board is removed here, then a single init follows: the screen's if
                // there is one, otherwise the builder's. After the back button isOver is true and
                // this whole step is skipped.
                builder->clear(false);
                if (MainScript* screen = gd->main.get())
                    screen->init();
                else
                    builder->init();
            }
    if (GameObject* game = GameObject::Find("all_game")) {
        if (Transform* parent = game->transform()->parent())
            if (auto* screen = parent->gameObject()->GetComponent<MainScript>()) screen->refreshView();
    } else if (MainScript* screen = gd->main.get()) {
        screen->refreshView();
    }
    gd->isLock = false;
}

void WinPanel::reset() {
    // The tween goes first, since its callback would otherwise run hidden() later and could
    // rebuild the board.
    if (GameObject* bg = Child(gameObject(), "bg")) DOTween::Kill(bg->transform());
    isShowed = false;
    canShow = true;
    gameObject()->SetActive(false);
}

void WinPanel::OnContinueEventHandler() {
    if (!isShowed) return;
    GameManager::getInstance()->playSfx("click");
    showHidePanel(0);
    GameData* gd = GameData::getInstance();
    const int total = GameData::totalLevel[static_cast<size_t>(GameData::difficulty)];
    // hidden() runs only at the end of the shrink, so the board it builds uses this new level.
    // With 10 levels, 8 becomes 9 and 9 wraps to 0.
    gd->cLevel = gd->cLevel < total - 1 ? gd->cLevel + 1 : 0;
}

void WinPanel::OnRetryEventHandler() {
    GameManager::getInstance()->playSfx("click");
    // cLevel is left alone, so hidden() builds the same level again.
    showHidePanel(0);
}

void WinPanel::OnBackHandler() {
    GameManager::getInstance()->playSfx("click");
    // Must be set before the hide ends, as it tells hidden() not to build another board.
    GameData::getInstance()->isOver = true;
    showHidePanel(0);
}

void WinPanel::Reflect(platform::ComponentBuilder<WinPanel>& r) {
    r.FIELD(btnBack);
    r.FIELD(btnConti);
    r.FIELD(btnRetry);
    r.METHOD(showHidePanel);
    r.METHOD(OnContinueEventHandler);
    r.METHOD(OnRetryEventHandler);
    r.METHOD(OnBackHandler);
}

}  // namespace Velkor_slidebox
