/*
 * Lets the player slide a block along one axis of a tile grid. A press frees the block's cells in
 * SlideboxData and fetches its allowed range, dragging clamps the block to that range, and release
 * snaps it to a tile and marks its cells taken again. Press and release must therefore pair up, or
 * the grid no longer matches the blocks. A block of type 1 released in front of the exit drives
 * out and reports the win.
 */
#include "puzzle/BlockDrag.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/tween/DOTween.h"
#include "platform/ui/PointerEventData.h"
#include "puzzle/GameData.h"
#include "puzzle/LevelEntity.h"
#include "puzzle/MainScript.h"
#include "puzzle/SlideboxData.h"
#include "puzzle/TestGame.h"

namespace Velkor_slidebox {

using namespace platform;

// Rounds to a whole number without an undefined cast: NaN and infinities give 0, and values beyond
// the int range stop at its ends.
int BlockDrag::nearest(float v) {
    if (!std::isfinite(v)) return 0;
    const float r = Mathf::Round(v);
    if (r >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

void BlockDrag::Start() {
    const Vector3 p = transform()->position();
    startX = p.x;
    startY = p.y;
    const std::string& n = gameObject()->name;
    int t = 0;
    // The type is the number the object's name begins with: "12(Clone)" gives 12. A name without
    // leading digits leaves 0.
    std::from_chars(n.data(), n.data() + n.size(), t);
    type = t;
    Transform* root = transform()->root();
    camera1 = root->gameObject()->GetComponent<Camera>();
    if (!camera1) camera1 = root->gameObject()->GetComponentInChildren<Camera>();
}

bool BlockDrag::worldPoint(const PointerEventData& e, Vector3& out) const {
    if (!camera1) return false;
    out = camera1->ScreenToWorldPoint(Vector3(e.position.x, e.position.y, 0.0f));
    return true;
}

void BlockDrag::OnPointerDown(PointerEventData& eventData) {
    GameData* gd = GameData::getInstance();
    if (!canMove || gd->isLock) return;
    Vector3 world;
    if (!worldPoint(eventData, world)) return;
    // A snap still running would pull the block back under the finger.
    snap_.Kill();
    const Vector3 pos = transform()->position();
    // Remembers where the block was gripped so it does not jump to the finger: a touch at x 5.3 on
    // a block at 5.0 keeps 0.3.
    offset = Vector3(world.x - pos.x, world.y - pos.y, 0.0f);
    const int tx = nearest((pos.x - gd->startPos.x) / gd->tileWidth);
    const int ty = nearest((pos.y - gd->startPos.y) / gd->tileWidth);
    SlideboxData* grid = SlideboxData::getInstance();
    // The block's own cells are cleared before the range is asked for, so that they are not marked
    // taken during the search.
    grid->setBlockState(type, tx, ty, 0);
    min = grid->getleft(type, tx, ty);
    max = grid->getright(type, tx, ty);
    holding_ = true;
}

void BlockDrag::OnDrag(PointerEventData& eventData) {
    GameData* gd = GameData::getInstance();
    if (!canMove || gd->isLock) return;
    Vector3 world;
    if (!worldPoint(eventData, world)) return;
    // The range counts tiles from startPos: with tiles 2 wide, min 1, max 4 and startPos.x 10, x
    // stays within 12 to 18.
    const float a = gd->tileWidth * static_cast<float>(min);
    const float b = gd->tileWidth * static_cast<float>(max);
    // The cross axis keeps its starting value, so sideways finger movement cannot push the block
    // off its row or column.
    float x = startX, y = startY;
    if (IsVerticalType(type))
        y = Mathf::Clamp(world.y - offset.y, gd->startPos.y + Mathf::Min(a, b),
                         gd->startPos.y + Mathf::Max(a, b));
    else
        x = Mathf::Clamp(world.x - offset.x, gd->startPos.x + Mathf::Min(a, b),
                         gd->startPos.x + Mathf::Max(a, b));
    transform()->SetPosition(Vector3(x, y, world.z));
}

void BlockDrag::OnPointerUp(PointerEventData&) {
    if (!canMove) return;
    if (GameData::getInstance()->isLock) {
        // A lock that came on during the press (the tip panel opened) must not
        // leave the block's cells free: the block settles but cannot win.
        if (holding_) release(false);
        return;
    }
    release(true);
}

void BlockDrag::release(bool winTest) {
    GameData* gd = GameData::getInstance();
    holding_ = false;
    offset = Vector3::zero();
    const Vector3 pos = transform()->position();
    // Snaps in whole tiles from the starting position: from start 1 with tiles 2 wide, a release
    // at 4.2 is 1.6 tiles away, rounds to 2 and settles at 5.
    if (IsVerticalType(type))
        snap_ = DOMoveY(
            transform(),
            startY + static_cast<float>(nearest((pos.y - startY) / gd->tileWidth)) * gd->tileWidth,
            0.2f);
    else
        snap_ = DOMoveX(
            transform(),
            startX + static_cast<float>(nearest((pos.x - startX) / gd->tileWidth)) * gd->tileWidth,
            0.2f);
    snap_.SetEase(Ease::Linear);
    // Uses the position read before the snap began, so the grid is updated at once and not after
    // the 0.2 seconds of movement.
    const int tx = nearest((pos.x - gd->startPos.x) / gd->tileWidth);
    const int ty = nearest((pos.y - gd->startPos.y) / gd->tileWidth);
    SlideboxData::getInstance()->setBlockState(type, tx, ty, 1);
    // The winning cell lies two columns left of the exit in the same row: an exit at (6, 2) needs
    // the block at (4, 2).
    if (winTest && type == 1 && gd->exitPos.x - 2.0f == static_cast<float>(tx) &&
        gd->exitPos.y == static_cast<float>(ty))
        driveOut();
}

void BlockDrag::driveOut() {
    GameData* gd = GameData::getInstance();
    canMove = false;
    // The lock keeps other blocks from being picked up while this one leaves.
    gd->isLock = true;
    const float to = transform()->position().x + 2.0f * gd->tileWidth + 1.0f;
    // The callback captures nothing and looks up GameData when the move ends, so it does not rely
    // on this block. Without a main script, the win goes to the TestGame on "testCube", if there
    // is one.
    DOMoveX(transform(), to, 2.0f).SetEase(Ease::Linear).OnComplete([] {
        GameData* data = GameData::getInstance();
        if (data->main) {
            data->main->gameWin();
        } else if (GameObject* cube = GameObject::Find("testCube")) {
            if (auto* test = cube->GetComponent<TestGame>()) test->win();
        }
    });
}

void BlockDrag::Reflect(platform::ComponentBuilder<BlockDrag>& r) {
    r.FIELD(startX);
    r.FIELD(startY);
    r.FIELD(canMove);
}

}  // namespace Velkor_slidebox
