/*
 * Keeps the occupancy grid of the board and works out how far a block can slide along its axis.
 * blockState is indexed [x][y], and a cell holding 1 is taken. resetBlocks sizes and empties the
 * grid from GameData, so it has to run before setBlockState marks the blocks; getleft and getright
 * then scan those marks. A block's anchor is its lowest cell, and the rest extends towards higher
 * x or y.
 */
#include "puzzle/SlideboxData.h"

#include <memory>

#include "platform/core/Debug.h"
#include "puzzle/Datas.h"
#include "puzzle/GameData.h"
#include "puzzle/LevelEntity.h"

namespace Velkor_slidebox {

namespace {
std::unique_ptr<SlideboxData>& Storage() {
    static std::unique_ptr<SlideboxData> s;
    return s;
}

// Types 1 to 5; a block of any other type covers only its anchor and has no
// range.
bool IsBlockType(int type) {
    return type >= 1 && type <= 5;
}
}  // namespace

SlideboxData* SlideboxData::getInstance() {
    if (!Instance) {
        Storage() = std::make_unique<SlideboxData>();
        Instance = Storage().get();
    }
    return Instance;
}

void SlideboxData::ResetStatics() {
    // Frees the object along with the static pointer, so a pointer taken from getInstance earlier
    // must not be used after this.
    Storage().reset();
    Instance = nullptr;
}

void SlideboxData::resetBlocks() {
    const GameData* gd = GameData::getInstance();
    int cols = gd->blockSizex;
    int rows = gd->blockSizey;
    // The sizes come from level records; a broken one must not take the game down.
    auto clampSide = [](int v, const char* what) {
        if (v >= 0 && v <= Datas::kMaxBoardSide) return v;
        platform::Debug::LogError(std::string("slidebox: board ") + what + " " + std::to_string(v) +
                                  " is outside 0.." + std::to_string(Datas::kMaxBoardSide));
        return v < 0 ? 0 : Datas::kMaxBoardSide;
    };
    cols = clampSide(cols, "width");
    rows = clampSide(rows, "height");
    // One vector per column: a board 6 wide and 7 high becomes 6 vectors of 7 zeros. Old marks are
    // lost.
    blockState.assign(static_cast<size_t>(cols), std::vector<int>(static_cast<size_t>(rows), 0));
}

// Cells outside the grid read as 0, the same as free ones, so callers have to enforce the board's
// edges themselves.
int SlideboxData::cell(int x, int y) const {
    if (x < 0 || y < 0 || static_cast<size_t>(x) >= blockState.size()) return 0;
    const std::vector<int>& column = blockState[static_cast<size_t>(x)];
    if (static_cast<size_t>(y) >= column.size()) return 0;
    return column[static_cast<size_t>(y)];
}

void SlideboxData::setBlockState(int type, int x, int y, int value) {
    // Wide enough that a block at the far edge of the int range only falls off the board.
    auto put = [&](long long cx, long long cy) {
        if (cx < 0 || cy < 0 || static_cast<size_t>(cx) >= blockState.size()) return;
        std::vector<int>& column = blockState[static_cast<size_t>(cx)];
        if (static_cast<size_t>(cy) >= column.size()) return;
        column[static_cast<size_t>(cy)] = value;
    };
    // The anchor is written for any type, the remaining cells only for types 1 to 5. A horizontal
    // block of length 3 at (2, 4) sets (2, 4), (3, 4) and (4, 4); the same call with value 0 frees
    // them.
    put(x, y);
    if (!IsBlockType(type)) return;
    const bool vertical = IsVerticalType(type);
    for (int k = 1; k < AxisLengthOf(type); ++k) {
        if (vertical)
            put(x, static_cast<long long>(y) + k);
        else
            put(static_cast<long long>(x) + k, y);
    }
}

// Returns the lowest anchor the block can reach, as y for vertical types and x for the others.
// From x = 4 with (1, y) taken, the scan passes 3 and 2, stops at 1 and returns 2.
int SlideboxData::getleft(int type, int x, int y) const {
    if (x < 0 || y < 0 || !IsBlockType(type)) return 0;
    if (IsVerticalType(type)) {
        for (int r = y - 1; r >= 0; --r)
            if (cell(x, r) == 1) return r + 1;
        return 0;
    }
    for (int c = x - 1; c >= 0; --c)
        if (cell(c, y) == 1) return c + 1;
    return 0;
}

int SlideboxData::getright(int type, int x, int y) const {
    if (!IsBlockType(type)) return 0;
    const GameData* gd = GameData::getInstance();
    const bool vertical = IsVerticalType(type);
    const int length = AxisLengthOf(type);
    // The last anchor at which the whole block still fits. It uses GameData's size and not the
    // grid's, so that size must not change between resetBlocks and this call.
    const int highest = (vertical ? gd->blockSizey : gd->blockSizex) - length;
    int p = vertical ? y : x;
    if (p > highest) return 0;
    // Tests the cell just past the block's far end, so its own marks never stop it. On a board 6
    // wide, length 2 from x = 1 has highest 4; with (5, y) taken it checks 3, 4 and 5 and returns
    // 3, and on a free row it returns 4.
    for (; p < highest; ++p) {
        const int taken = vertical ? cell(x, p + length) : cell(p + length, y);
        if (taken == 1) return p;
    }
    return p;
}

}  // namespace Velkor_slidebox
