/*
 * Builds the playing board from level data. init() empties this object and starts the initGame
 * coroutine, which measures the frame, has getPuzzle turn the JSON into pieces, and then sizes,
 * places and registers one block per piece before adding the exit. The occupancy grid goes to
 * SlideboxData, while tileWidth, startPos and exitPos go to GameData, where other code such as the
 * tip panel reads them to turn positions back into cells. The blocks live in gridContainer, which
 * clear() removes.
 */
#include "puzzle/slidebox.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/BlockDrag.h"
#include "puzzle/Datas.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/SlideboxData.h"

namespace Velkor_slidebox {

using namespace platform;

namespace {

// Width of the picture itself, before the object's scale; 0 without a sprite, which UsableFactor
// then rejects.
float SpriteWidth(GameObject* go) {
    auto* sr = go->GetComponent<SpriteRenderer>();
    return (sr && sr->sprite) ? sr->sprite->bounds().size().x : 0.0f;
}

// Guards a divisor: a zero frame width would give an infinite or undefined factor, and zero
// columns a factor of 0.
bool UsableFactor(float f) {
    return std::isfinite(f) && f > 0.0f;
}

}  // namespace

void slidebox::Start() {
    GameManager::getInstance()->init();
}

void slidebox::init() {
    Transform* own = transform();
    // The children are collected first so that destroying them cannot disturb the indexes being
    // walked.
    std::vector<GameObject*> children;
    for (int i = 0; i < own->childCount(); ++i) children.push_back(own->GetChild(i)->gameObject());
    for (GameObject* c : children) Destroy(c);
    StartCoroutine(initGame());
}

void slidebox::clear(bool restart) {
    // The container is placed beside its template, not under this object, so emptying the children
    // in init() may not reach it. It is removed immediately so that a search by the name
    // "gridContainer" cannot find the old board once a new one is built.
    if (gridContainer) DestroyImmediate(gridContainer.get());
    gridContainer = nullptr;
    if (restart) init();
}

bool slidebox::measureFrame() {
    SlideboxData* grid = SlideboxData::getInstance();
    blockframe = GameObject::Find("chessboard");
    if (blockframe) {
        if (auto* rt = dynamic_cast<RectTransform*>(blockframe->transform())) {
            Vector3 c[4];
            rt->GetLocalCorners(c);
            // Corners 0 and 2 are bottom left and top right, so their difference is the size: from
            // (-300, -300) to (300, 300) gives 600 by 600.
            grid->frameW = c[2].x - c[0].x;
            grid->frameH = c[2].y - c[0].y;
            return true;
        }
        Debug::LogError("slidebox: \"chessboard\" has no rect transform to measure");
        return false;
    }
    blockframe = GameObject::Find("Roundsquare");
    auto* sr = blockframe ? blockframe->GetComponent<SpriteRenderer>() : nullptr;
    if (!sr || !sr->sprite) {
        Debug::LogError(
            "slidebox: no board frame (\"chessboard\" or a \"Roundsquare\" sprite) to measure");
        return false;
    }
    const Vector3 size = sr->sprite->bounds().size();
    grid->frameW = size.x;
    grid->frameH = size.y;
    return true;
}

Routine slidebox::initGame() {
    // Level and difficulty are read after this wait, so values set later in the same frame as
    // init() still count.
    co_await WaitForEndOfFrame{};
    GameData* gd = GameData::getInstance();
    SlideboxData* grid = SlideboxData::getInstance();
    const std::vector<std::string> lines = Datas().getData("slidebox");

    GameObject* templ = GameObject::Find("gridContainerori");
    if (!templ) {
        Debug::LogError("slidebox: no \"gridContainerori\" to copy; the board is not built");
        co_return;
    }
    if (!measureFrame()) co_return;
    GameObject* holder = Instantiate(templ, templ->transform()->parent());
    holder->name = "gridContainer";
    gridContainer = holder;

    Transform* centre = transform()->parent() ? transform()->parent() : transform();
    gd->cameraOffset = centre->position();

    levelData =
        Datas::parseLevel(lines, gd->cLevel, "slidebox/" + std::to_string(GameData::difficulty));
    // Must come before resetBlocks(), which sizes the grid from the blockSizex and blockSizey that
    // getPuzzle sets.
    const LevelEntity level = getPuzzle();
    grid->resetBlocks();

    // Keeps the last usable block factor for the exit below; it stays 1 if no block could be
    // sized.
    float factor = 1.0f;
    const float frameScale = blockframe ? blockframe->transform()->localScale().x : 1.0f;
    for (size_t i = 0; i < level.pieces.size(); ++i) {
        const Piece& p = level.pieces[i];
        const int type = BlockTypeOf(p._w, p._h, static_cast<int>(i));
        GameObject* prefab = Resources::LoadPrefab("slidebox/sprite/blocks" + std::to_string(type));
        if (!prefab) continue;  // the loader has logged it
        grid->setBlockState(type, p._x, p._y, 1);
        GameObject* block = Instantiate(prefab, holder->transform());
        // The name carries the type: TipPanel::showTip parses it to free the right cells.
        block->name = std::to_string(type);
        block->AddComponent<BlockDrag>();

        const int cells = myGridWidth[static_cast<size_t>(type - 1)];
        // The block is scaled so that its picture spans its cells. A frame 6 wide with 6 columns
        // wants cells of 1; a picture 2.56 wide over 2 cells gives 2.56 / 2 = 1.28, and dividing a
        // scale of 1 by that makes it 2 wide.
        const float cellWanted = grid->frameW * frameScale / static_cast<float>(gd->blockSizex);
        const float f = SpriteWidth(block) / (cellWanted * static_cast<float>(cells));
        if (UsableFactor(f)) {
            factor = f;
            block->transform()->SetLocalScale(block->transform()->localScale() / factor);
        } else {
            Debug::LogError("slidebox: block " + std::to_string(i) +
                            " cannot be sized (picture width " +
                            std::to_string(SpriteWidth(block)) + ", " +
                            std::to_string(gd->blockSizex) + " columns)");
        }
        if (auto* sr = block->GetComponent<SpriteRenderer>()) {
            // Measured from the scaled sprite in the world, so the scale of parent objects is
            // included. A width of 0 keeps the earlier tileWidth.
            const float w = sr->bounds().size().x / static_cast<float>(cells);
            if (w > 0.0f) gd->tileWidth = w;
        }
        // Bottom left corner of the board, worked out again for each block because tileWidth may
        // just have changed. A 6 by 6 board with tiles of 1 centred on (0, 0) starts at (-3, -3),
        // so a piece in column 2 lands at x -1.
        gd->startPos =
            Vector3(gd->cameraOffset.x - gd->tileWidth * static_cast<float>(gd->blockSizex) * 0.5f,
                    gd->cameraOffset.y - gd->tileWidth * static_cast<float>(gd->blockSizey) * 0.5f,
                    gd->cameraOffset.z);
        block->transform()->SetPosition(
            Vector3(gd->startPos.x + gd->tileWidth * static_cast<float>(p._x),
                    gd->startPos.y + gd->tileWidth * static_cast<float>(p._y), gd->startPos.z));
    }

    if (GameObject* prefab = Resources::LoadPrefab("slidebox/sprite/exitarea")) {
        GameObject* exit = Instantiate(prefab, holder->transform());
        if (exit->name.size() <= 2) exit->name = "exitarea";  // never read as a block type
        // Uses the same factor as the blocks, so the exit matches their size.
        exit->transform()->SetLocalScale(exit->transform()->localScale() / factor);
        exit->transform()->SetPosition(Vector3(gd->startPos.x + gd->exitPos.x * gd->tileWidth,
                                               gd->startPos.y + gd->exitPos.y * gd->tileWidth,
                                               gd->startPos.z));
    }
}

// Besides returning the pieces, this sets the board size and exit position in GameData, and in
// testing mode replaces levelData with the test level.
LevelEntity slidebox::getPuzzle() {
    GameData* gd = GameData::getInstance();
    if (gd->isTesting) levelData = gd->testData;
    gd->blockSizex = levelData["w"].AsInt();
    gd->blockSizey = levelData["h"].AsInt();
    const JSONNode exit = levelData["e"];
    // Given in cells but read as floats, so the exit may lie between cells or outside the grid.
    gd->exitPos = Vector3(exit["x"].AsFloat(), exit["y"].AsFloat(), 0.0f);
    LevelEntity level;
    const JSONNode blocks = levelData["b"];
    // A level without a block list gives no pieces, and initGame then skips its block loop.
    if (!blocks.IsArray()) return level;
    for (int i = 0; i < blocks.Count(); ++i) {
        const JSONNode b = blocks[i];
        level.pieces.push_back(
            Piece{b["x"].AsInt(), b["y"].AsInt(), b["w"].AsInt(), b["h"].AsInt()});
    }
    return level;
}

void slidebox::Reflect(platform::ComponentBuilder<slidebox>& /*r*/) {}

}  // namespace Velkor_slidebox
