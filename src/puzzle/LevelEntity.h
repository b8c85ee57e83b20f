// The parsed form of one level record: its blocks in the order of "b", and the
// block typing rule that every part of the puzzle shares (a block's type is also
// the name of its scene object and picks its picture).
#pragma once

#include <cstdint>
#include <vector>

namespace Velkor_slidebox {

struct Piece {
    int32_t _x = 0;
    int32_t _y = 0;
    int32_t _w = 0;
    int32_t _h = 0;
};

struct LevelEntity {
    std::vector<Piece> pieces;
};

// Type 1 is the target block and exists only as element 0 of "b" sized 2 x 1;
// any size without a type of its own plays as a horizontal 2-block (type 2).
inline int BlockTypeOf(int w, int h, int index) {
    if (w == 2 && h == 1) return index == 0 ? 1 : 2;
    if (w == 1 && h == 2) return 3;
    if (w == 3 && h == 1) return 4;
    if (w == 1 && h == 3) return 5;
    return 2;
}

// Types 3 and 5 slide vertically; 1, 2 and 4 horizontally.
inline bool IsVerticalType(int type) {
    return type % 2 == 1 && type != 1;
}

// Cells along the block's own axis.
inline int AxisLengthOf(int type) {
    return (type == 4 || type == 5) ? 3 : 2;
}

}  // namespace Velkor_slidebox
