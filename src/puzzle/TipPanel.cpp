/*
 * Slides the tip panel in and out and carries out a confirmed tip. The button handlers all go
 * through showOrHideTipPanel, which starts a tween; the tween's completion callback then settles
 * isShowed and canShow. While canShow is false a slide is running and further toggles are refused.
 * GameData::isLock is taken when the panel starts to open and given back by hidden() once it has
 * closed.
 */
#include "puzzle/TipPanel.h"

#include <charconv>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/DOTween.h"
#include "puzzle/BlockDrag.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/Localization.h"
#include "puzzle/MainScript.h"
#include "puzzle/ScreenParts.h"
#include "puzzle/SlideboxData.h"

namespace Velkor_slidebox {

using namespace platform;

void TipPanel::OnEnable() {
    if (!bg) bg = Child(gameObject(), "bg");
    if (GameObject* label = Child(gameObject(), "bg/lb_notip")) lb_notip = label->GetComponent<Text>();
    canTick = true;
    SetLabel(Child(gameObject(), "bg/tipTitle"), Localization::Get("askTip"));
    if (!btnYes) btnYes = Child(bg.get(), "btnYes");
    if (!btnNo) btnNo = Child(bg.get(), "btnNo");
    SetLabel(btnYes.get(), Localization::Get("btnyes"));
    SetLabel(btnNo.get(), Localization::Get("btnno"));
    refreshCount();
}

void TipPanel::refreshCount() {
    if (!lb_notip) return;
    const int tips = GameData::getInstance()->tipRemain;
    lb_notip->text = tips > 0 ? Localization::Get("tipRemain") + " " + std::to_string(tips)
                              : Localization::Get("buyTip");
}

void TipPanel::Update() {
    // n counts up to 20 and the next update resets it, so the label is refreshed once in 21
    // updates.
    if (n >= 20) {
        n = 0;
        if (canTick) refreshCount();
    } else {
        ++n;
    }
}

void TipPanel::showTipPanel() {
    GameManager::getInstance()->playSfx("click");
    // An open panel holds isLock itself, so this button can open the panel but not close it.
    if (GameData::getInstance()->isLock) return;
    showOrHideTipPanel();
}

void TipPanel::yesHandler() {
    // isShowed turns true only when the opening slide has ended, so a press during that slide is
    // ignored.
    if (!isShowed) return;
    GameManager::getInstance()->playSfx("click");
    showOrHideTipPanel();
    if (GameData::getInstance()->tipRemain > 0) showTip();
}

void TipPanel::noHandler() {
    if (!isShowed) return;
    GameManager::getInstance()->playSfx("click");
    showOrHideTipPanel();
}

void TipPanel::showOrHideTipPanel() {
    if (!canShow || !bg) return;
    gameObject()->SetActive(true);
    // The callbacks hold a Ref and test it, because the panel may be destroyed before the tween
    // ends.
    Ref<TipPanel> self = this;
    if (isShowed) {
        canShow = false;
        DOMoveX(bg->transform(), startX, 0.2f).SetEase(Ease::Linear).OnComplete([self] {
            if (self) self->hidden();
        });
        return;
    }
    refreshCount();
    DOMoveX(bg->transform(), 0.0f, 0.2f).SetEase(Ease::Linear).OnComplete([self] {
        if (!self) return;
        self->isShowed = true;
        self->canShow = true;
    });
    // This must be read before the tween has moved bg: closing and reset() both send bg back to
    // this x.
    startX = bg->transform()->position().x;
    canShow = false;
    GameData::getInstance()->isLock = true;
    if (!btnYes) btnYes = Child(bg.get(), "btnYes");
    if (!btnNo) btnNo = Child(bg.get(), "btnNo");
}

void TipPanel::reset() {
    // Nothing to undo when the panel is closed and at rest. An opening slide has isShowed false
    // but canShow false too, so it passes on to be stopped.
    if (!bg || (!isShowed && canShow)) return;
    DOTween::Kill(bg->transform());
    const Vector3 p = bg->transform()->position();
    bg->transform()->SetPosition(Vector3(startX, p.y, p.z));
    // Unlike hidden(), this leaves isLock as it is, so the caller has to deal with the lock.
    isShowed = false;
    canShow = true;
}

void TipPanel::hidden() {
    isShowed = false;
    canShow = true;
    GameData::getInstance()->isLock = false;
    SetPressable("btnRetry", true);
}

void TipPanel::showTip() {
    GameData* gd = GameData::getInstance();
    if (gd->tipRemain > 0) {
        --gd->tipRemain;
        PlayerPrefs::SetInt("tipRemain", gd->tipRemain);
        if (MainScript* screen = gd->main.get()) screen->refreshView();
    }
    GameObject* holder = GameObject::Find("gridContainer");
    if (!holder) return;
    Transform* h = holder->transform();
    GameObject* block = nullptr;
    for (int i = 0; i < h->childCount(); ++i) {
        GameObject* c = h->GetChild(i)->gameObject();
        // Blocks are named by their type number, so a longer name such as "exitarea" is no block,
        // and "1" is the target block, which has to stay.
        if (c->name.size() > 2 || c->name == "1") continue;
        block = c;
        break;
    }
    if (!block) return;
    // With one target block and an exit area, three children mean that the block found is the last
    // obstacle. The count is taken before Destroy, so it still includes that block.
    if (h->childCount() == 3 && gd->tipRemain > 0) SetPressable("btnTip", false);
    Destroy(block);
    const Vector3 pos = block->transform()->position();
    // Reverses the placement done in slidebox::initGame. With startPos.x -3 and tileWidth 1, a
    // block at x -1 gives (-1 + 3) / 1 = column 2. Cells are square, so tileWidth serves both
    // axes.
    const int tx = BlockDrag::nearest((pos.x - gd->startPos.x) / gd->tileWidth);
    const int ty = BlockDrag::nearest((pos.y - gd->startPos.y) / gd->tileWidth);
    int type = 0;
    // A name that is not a number leaves type at 0, and the range test below then keeps the grid
    // unchanged. Freeing the cells lets other blocks slide through them.
    std::from_chars(block->name.data(), block->name.data() + block->name.size(), type);
    if (type >= 2 && type <= 5) SlideboxData::getInstance()->setBlockState(type, tx, ty, 0);
}

void TipPanel::Reflect(platform::ComponentBuilder<TipPanel>& r) {
    r.FIELD(bg);
    r.METHOD(showTipPanel);
    r.METHOD(yesHandler);
    r.METHOD(noHandler);
    r.METHOD(showOrHideTipPanel);
}

}  // namespace Velkor_slidebox
