/*
 * Lets the author drag blocks onto the editor board, and holds the marker's blinking and the start
 * of a test run. A press chooses the block and stores its size and grab offset, drags move it and
 * refresh the target cell, and the release places or removes it and has LevelEditor record the
 * level again. The block in hand is shared through LevelEditor's newPickUp, and the taken cells
 * through its occupied grid. While a palette block is dragged, its own component handles the
 * events and the copy is only moved.
 */
#include "puzzle/DragInEditor.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/ui/PointerEventData.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/LevelEditor.h"
#include "puzzle/slidebox.h"

namespace Velkor_slidebox {

using namespace platform;

namespace {
// The z of a block in hand and of a placed one; the cells and the marker are positioned at z 0.
constexpr float kFront = -0.02f;

// Gives 0 when there is no object or no sprite renderer, which fit in OnPointerDown takes as a
// sign to leave the scale alone.
float BoundsWidth(GameObject* go, bool height = false) {
    auto* sr = go ? go->GetComponent<SpriteRenderer>() : nullptr;
    if (!sr) return 0.0f;
    const Vector3 s = sr->bounds().size();
    return height ? s.y : s.x;
}
}  // namespace

void DragInEditor::Start() { findParts(); }

// Fills only the references that are still empty, so it can be repeated on each pointer enter and
// press to pick up objects that were not there at Start.
void DragInEditor::findParts() {
    if (!txtSize)
        if (GameObject* go = GameObject::Find("txtSize")) txtSize = go->GetComponent<Text>();
    if (!chessBoard)
        if (GameObject* go = GameObject::Find("editorBoard"))
            chessBoard = go->GetComponent<SpriteRenderer>();
    if (!placerect) placerect = GameObject::Find("placeRect");
    if (!levelEditor)
        if (GameObject* go = GameObject::Find("Canvas")) levelEditor = go->GetComponent<LevelEditor>();
    if (!cam)
        if (GameObject* go = GameObject::Find("gameCam")) cam = go->GetComponent<Camera>();
    if (!container) container = GameObject::Find("container");
}

// The depth comes from screenPoint, which OnPointerDown sets from the pressed block, so that must
// happen before the first call of a drag.
Vector3 DragInEditor::pointerWorld(const PointerEventData& e) const {
    if (!cam) return Vector3::zero();
    return cam->ScreenToWorldPoint(Vector3(e.position.x, e.position.y, screenPoint.z));
}

void DragInEditor::OnPointerEnter(PointerEventData&) {
    findParts();
    if (!levelEditor) return;
    levelEditor->gridSizeX = levelEditor->gridSizeY = levelEditor->labelSize();
    // The grid is renewed only while no block lies on the board; otherwise the marks of the placed
    // blocks would be lost.
    if (!container || container->transform()->childCount() == 0) levelEditor->newOccupied();
}

void DragInEditor::OnPointerDown(PointerEventData& eventData) {
    findParts();
    if (!levelEditor || !cam) return;
    LevelEditor* ed = levelEditor.get();
    const Vector3 pos = transform()->position();
    screenPoint = cam->WorldToScreenPoint(pos);
    // Keeps the distance between the block's origin and the finger, so the block does not jump to
    // the finger on the first drag.
    offset = pos - pointerWorld(eventData);
    const std::string& name = gameObject()->name;
    const bool again = name.find("new_") != std::string::npos;
    if (again) {
        ed->newPickUp = gameObject();
    } else {
        // A level has one start block: while a placed one exists, the palette's gives no second
        // copy, and the null newPickUp makes the drag and release do nothing.
        if (name == "blocks1" && GameObject::Find("new_blocks1")) {
            ed->newPickUp = nullptr;
            return;
        }
        GameObject* copy = Instantiate(gameObject(), container ? container->transform() : nullptr);
        copy->name = "new_" + name;
        ed->newPickUp = copy;
    }
    GameObject* block = ed->newPickUp.get();
    block->transform()->SetPosition(pos);
    LevelEditor::blockSize(block->name, zoomx, zoomy);
    // The size is also stored in the block's own component, because that one handles the press
    // when the copy is picked up again.
    if (auto* drag = block->GetComponent<DragInEditor>()) {
        drag->zoomx = zoomx;
        drag->zoomy = zoomy;
    }
    const float n = static_cast<float>(ed->labelSize());
    // Scales an object so that it covers zoomx by zoomy cells, by multiplying its present scale by
    // wanted size over present size. With a frame 10 wide, n 5 and zoomx 2 the wanted width is 4;
    // a sprite now 2 wide gets twice its scale. Fitting it again changes nothing, as the ratio is
    // then 1.
    auto fit = [&](GameObject* go) {
        const float w = BoundsWidth(go), h = BoundsWidth(go, true);
        if (w <= 0.0f || h <= 0.0f) return;
        const Vector3 s = go->transform()->localScale();
        go->transform()->SetLocalScale(Vector3(zoomx * s.x * (ed->frameWidth / n) / w,
                                               zoomy * s.y * (ed->frameHeight / n) / h, s.z));
    };
    fit(block);
    const Vector3 p = block->transform()->position();
    block->transform()->SetPosition(Vector3(p.x, p.y, kFront));
    if (placerect) fit(placerect.get());
    updateCell();
    // A block picked up again leaves its cells free until it is put down.
    if (again && placed) {
        // The cells are found from pos, the place before this press. Without freeing them, isFree
        // would count the block as standing in its own way when it is put back or moved by one
        // cell.
        int col = 0, row = 0;
        ed->cellOf(pos, col, row);
        mark(col, row, 0);
        placed = false;
    }
}

void DragInEditor::OnDrag(PointerEventData& eventData) {
    if (!levelEditor || !levelEditor->newPickUp) return;
    const Vector3 w = pointerWorld(eventData) + offset;
    levelEditor->newPickUp->transform()->SetPosition(Vector3(w.x, w.y, kFront));
    updateCell();
}

void DragInEditor::OnPointerUp(PointerEventData&) {
    if (!levelEditor || !levelEditor->newPickUp) return;
    LevelEditor* ed = levelEditor.get();
    GameObject* block = ed->newPickUp.get();
    if (placerect) placerect->SetActive(false);
    // canplace says that the block fits on the board, isFree that no other block is on its cells;
    // both must hold.
    if (canplace && isFree(cGridPos.x, cGridPos.y)) {
        const Vector3 at = ed->cellCorner(cGridPos.x, cGridPos.y);
        block->transform()->SetPosition(Vector3(at.x, at.y, kFront));
        mark(cGridPos.x, cGridPos.y, 1);
        // Marks the block itself as placed, so that its next press frees its cells; for a palette
        // drag this is another component than the one running here.
        if (auto* drag = block->GetComponent<DragInEditor>()) drag->placed = true;
        placed = true;
    } else {
        DestroyImmediate(block);
        if (placerect) {
            const Vector3 p = placerect->transform()->position();
            placerect->transform()->SetPosition(Vector3(-999999.0f, p.y, p.z));
        }
    }
    ed->newPickUp = nullptr;
    ed->recordData(false);
}

void DragInEditor::updateCell() {
    LevelEditor* ed = levelEditor.get();
    if (!ed || !ed->newPickUp) return;
    ed->cellOf(ed->newPickUp->transform()->position(), cGridPos.x, cGridPos.y);
    const int n = ed->labelSize();
    // The cell is the block's low corner, so the last column allowed leaves room for its width:
    // with n 5 and zoomx 2 it is 3, covering columns 3 and 4.
    canplace = cGridPos.x >= 0 && cGridPos.x <= n - zoomx && cGridPos.y >= 0 &&
               cGridPos.y <= n - zoomy;
    if (!placerect) return;
    placerect->SetActive(canplace);
    if (canplace) placerect->transform()->SetPosition(ed->cellCorner(cGridPos.x, cGridPos.y));
}

// Cells outside the grid are passed over, so a position off the board changes only the part that
// lies on it.
void DragInEditor::mark(int col, int row, int value) {
    auto& grid = levelEditor->occupied;
    for (int i = 0; i < zoomx; ++i)
        for (int j = 0; j < zoomy; ++j) {
            const int c = col + i, r = row + j;
            if (c < 0 || r < 0 || static_cast<size_t>(c) >= grid.size() ||
                static_cast<size_t>(r) >= grid[static_cast<size_t>(c)].size())
                continue;
            grid[static_cast<size_t>(c)][static_cast<size_t>(r)] = value;
        }
}

// Unlike in mark, a cell outside the grid counts as taken, so a block that sticks out is refused.
bool DragInEditor::isFree(int col, int row) const {
    const auto& grid = levelEditor->occupied;
    for (int i = 0; i < zoomx; ++i)
        for (int j = 0; j < zoomy; ++j) {
            const int c = col + i, r = row + j;
            if (c < 0 || r < 0 || static_cast<size_t>(c) >= grid.size() ||
                static_cast<size_t>(r) >= grid[static_cast<size_t>(c)].size())
                return false;
            if (grid[static_cast<size_t>(c)][static_cast<size_t>(r)] != 0) return false;
        }
    return true;
}

void DragInEditor::Reflect(platform::ComponentBuilder<DragInEditor>& r) {
    r.FIELD(placed);
}

void flashRed::FixedUpdate() {
    auto* sr = GetComponent<SpriteRenderer>();
    if (!sr) return;
    sr->color.a += spd;
    // The step changes sign once alpha passes a limit, so the next step leads back: from 0.5 at
    // -0.01 it falls for about 20 steps and then rises.
    if (sr->color.a <= 0.3f || sr->color.a > 0.7f) spd = -spd;
}

void flashRed::Reflect(platform::ComponentBuilder<flashRed>& r) {
    r.FIELD(spd);
}

// Builds the board anew each time the object is enabled, which is why LevelEditor::play switches
// the test scene off before showing it. The old board is cleared first, and isTesting is set again
// before init runs.
void EditorTest::OnEnable() {
    GameManager::getInstance()->init();
    GameData* gd = GameData::getInstance();
    gd->isLock = false;
    gd->isWin = false;
    GameObject* go = GameObject::Find("slidebox");
    auto* builder = go ? go->GetComponent<slidebox>() : nullptr;
    if (!builder) return;
    builder->clear(false);
    gd->isTesting = true;
    builder->init();
}

void EditorTest::Reflect(platform::ComponentBuilder<EditorTest>& r) { (void)r; }

}  // namespace Velkor_slidebox
