// Optimal solver of the slide-block puzzle. A small library with no engine
// dependency: it reads level records with nlohmann-json and is used by the
// level generator (tools/slidebox_gen), the content tests and the game (hints,
// editor checks) alike.
//
// Board model, as the game plays it. Blocks move by their type (its type code): a
// 1 x 2 block slides vertically and is 2 cells long, 3 x 1 horizontally 3 long,
// 1 x 3 vertically 3 long, and 2 x 1 and every other size horizontally 2 long
// (a block of any other size is type 2 and takes the cells of a 2 x 1 block).
// One move slides one block any number of cells along its axis through free
// cells, as far as getleft/getright allow; the move count of a level
// is the number of such slides.
//
// Win: block 0 is the target (2 x 1, type 1) and its anchor is at (e.x - 2, e.y),
// the drag's release test; a level that starts there needs 0 moves (one tap).
//
// Records the game could not build are Invalid: a board side below 1, a block
// cell off the board, two blocks on one cell. The solver handles any board of at
// most 512 cells (the editor's 20 x 20 included).
//
// How: a position is the offset of every movable block along its axis, packed
// into 64-bit words (one word for the shipped boards); occupancy is a bitboard
// (row-major plus column-major on boards of at most 64 cells, where each block's
// free run comes from a table by the cells of its line); visited positions live
// in an open-addressing hash table with linear probing; the search is
// breadth-first by layers, generating the moves of a group of positions and
// prefetching their table slots before looking them up. Moves of the block that
// made a position are skipped (they only reach neighbours of its parent).
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Velkor_slidebox {

// One element of "b": anchor (left-most column, bottom-most row) and size.
struct SolverBlock {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    auto operator<=>(const SolverBlock&) const = default;
};

// A level record. Keys are read by name, a missing key reads 0 and
// other keys are ignored; integers are read as the game's JSON node reads them
// (floats truncate toward zero, bools are 0/1, strings holding a number are that
// number), the exit as floating-point numbers. A "b" that is not an array holds
// no block.
struct SolverLevel {
    int w = 0;
    int h = 0;
    float exitX = 0.0f;
    float exitY = 0.0f;
    std::vector<SolverBlock> blocks;

    bool operator==(const SolverLevel&) const = default;

    static SolverLevel FromJson(const nlohmann::json& record);
    // False (and an empty level) when the text is not valid JSON.
    static bool Parse(std::string_view text, SolverLevel& out);
    // Compact JSON in the editor's key order: "b", "e", "w", "h", blocks "x", "y",
    // "w", "h"; the exit as integers when it holds whole numbers.
    std::string ToJson() const;
};

// The type code of element `index` of the level's "b", 1 to 5 (BlockTypeOf,
// puzzle/LevelEntity.h).
int BlockType(const SolverLevel& level, size_t index);

enum class SolveStatus {
    Solved,        // a win is reachable; moves and path hold an optimal solution
    Unsolvable,    // no sequence of moves wins (the whole reachable space was searched)
    NoTarget,      // "b" is empty or its element 0 is not 2 x 1: nothing can win
    Invalid,       // the board cannot be built (see the header comment)
    TooLarge,      // more than 512 cells, or block offsets that need more than 1008 bits
    LimitReached,  // SolveOptions::maxStates distinct states were seen without a win
};
const char* ToString(SolveStatus status);

// One slide: block `block` (index in "b") from anchor (fromX, fromY) to (toX, toY).
struct SolverMove {
    int block = 0;
    int fromX = 0;
    int fromY = 0;
    int toX = 0;
    int toY = 0;
    bool operator==(const SolverMove&) const = default;
};

struct SolveResult {
    SolveStatus status = SolveStatus::Invalid;
    int moves = -1;                // optimal move count when Solved, else -1
    std::vector<SolverMove> path;  // an optimal solution when Solved (and asked for)
    uint64_t expanded = 0;         // states whose moves were generated
    uint64_t visited = 0;          // distinct states stored (start included)
    bool solved() const { return status == SolveStatus::Solved; }
};

struct SolveOptions {
    uint64_t maxStates = uint64_t{1} << 25;  // distinct states kept before LimitReached
    bool wantPath = true;
};

// A reusable solver: it keeps its buffers between calls, so solving many levels
// with one object allocates almost nothing after the first. Not thread-safe; use
// one object per thread.
class SlideSolver {
public:
    SlideSolver();
    ~SlideSolver();
    SlideSolver(const SlideSolver&) = delete;
    SlideSolver& operator=(const SlideSolver&) = delete;

    // Breadth-first search by layers from the level's position, so `moves` is
    // optimal. On boards of at most 64 cells it looks one move ahead: the first
    // position stored whose target has a free run to the exit ends the search
    // (one more move wins); on larger boards the first won position generated
    // does.
    SolveResult Solve(const SolverLevel& level, const SolveOptions& options = {});

    // Explores every position reachable from the level's one (its connected
    // state space: moves can always be undone) and the optimal distance of each
    // to a win. False when the level is not playable (status other than Solved
    // or Unsolvable) or the space has more than maxStates positions. The results
    // stay until the next call of Solve or Explore.
    bool Explore(const SolverLevel& level, uint64_t maxStates = uint64_t{1} << 25);
    size_t ExploredCount() const;
    // Optimal moves from position i to a win; -1 when no win is reachable.
    int ExploredDistance(size_t i) const;
    int ExploredMaxDistance() const;
    // Position i as a level: the explored level with its blocks moved. Position
    // 0 is the explored level itself.
    SolverLevel ExploredLevel(size_t i) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

// One-shot helper with a fresh solver.
SolveResult Solve(const SolverLevel& level, const SolveOptions& options = {});

// The level with element `index` of "b" removed.
SolverLevel WithoutBlock(const SolverLevel& level, size_t index);

// Idle blocks. A non-target block is idle when the level without it can be won
// in as few moves as the level with it: it never makes the level any harder.
// (Removing a block can never make a level harder: every solution stays valid
// with the block's own moves left out.) Returns the indices of the idle blocks of
// a level whose optimal move count is `moves`; every shipped level has none.
std::vector<size_t> IdleBlocks(const SolverLevel& level, int moves, SlideSolver& solver);

// A text that is equal for two levels exactly when they are the same board up to
// the order of the non-target blocks in "b" and up to turning the board upside
// down (rows y -> h - 1 - y, the exit row along). Used to keep levels distinct.
std::string CanonicalBoard(const SolverLevel& level);

}  // namespace Velkor_slidebox
