// The occupancy grid of the board being played ([column][row], 1 = covered by
// a block) and the movement range queries that the drag logic asks of it.
// One instance per application run.
#pragma once

#include <vector>

namespace Velkor_slidebox {

class SlideboxData {
public:
    static inline SlideboxData* Instance = nullptr;
    static SlideboxData* getInstance();

    float frameW = 0.0f;
    float frameH = 0.0f;
    std::vector<std::vector<int>> blockState;

    // A new all-free grid of GameData::blockSizex by blockSizey cells.
    void resetBlocks();
    // Writes value into every cell a block of `type` anchored at (x, y)
    // covers; cells off the grid are left out.
    void setBlockState(int type, int x, int y, int value);
    // Smallest anchor the block can slide to towards column 0 (horizontal
    // types) or row 0 (vertical types), with its own cells already free.
    int getleft(int type, int x, int y) const;
    // Largest anchor the block can slide to towards the right or top edge.
    int getright(int type, int x, int y) const;

    // 0 for cells off the grid.
    int cell(int x, int y) const;

    static void ResetStatics();
};

}  // namespace Velkor_slidebox
