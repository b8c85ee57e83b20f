// The slide-block solver (puzzle/solver/SlideSolver.h) and the shipped level
// files content/resources/slidebox/0..4.txt.
//
// Solutions are replayed on a small model of the game written from its rules
// alone (the occupancy grid, setBlockState, getleft, getright and the release
// win test), which also serves as the reference breadth-first solver that the
// fast solver is checked against on random boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle/solver/LevelBands.h"
#include "puzzle/solver/SlideSolver.h"

using namespace Velkor_slidebox;

namespace {

// A record that does not parse marks the test as failed but still returns a level, since EXPECT
// does not stop the caller.
SolverLevel Level(const std::string& json) {
    SolverLevel l;
    EXPECT_TRUE(SolverLevel::Parse(json, l)) << json;
    return l;
}

// ---------------------------------------------------------------------------
// The game's rules, written out again independently of the solver.

class GameBoard {
public:
    // A grid cell is 1 when occupied and 0 when free. Types are worked out once, because they
    // depend on a block's shape and its place in the list, and no move changes either.
    explicit GameBoard(const SolverLevel& l) : level_(l), grid_(static_cast<size_t>(l.w * l.h), 0) {
        for (size_t i = 0; i < l.blocks.size(); ++i) {
            types_.push_back(BlockType(l, i));
            SetBlockState(types_[i], l.blocks[i].x, l.blocks[i].y, 1);
        }
    }

    // setBlockState.
    void SetBlockState(int type, int x, int y, int value) {
        // The anchor is the block's cell with the smallest x and y, and the other cells follow
        // from the type. Type 4 at (3, 5) covers (3, 5), (4, 5) and (5, 5). The same method places
        // a block with value 1 and lifts it with 0.
        Put(x, y, value);
        if (type == 1 || type == 2) Put(x + 1, y, value);
        if (type == 3) Put(x, y + 1, value);
        if (type == 4) Put(x + 1, y, value), Put(x + 2, y, value);
        if (type == 5) Put(x, y + 1, value), Put(x, y + 2, value);
    }

    // Types 3 and 5 are vertical. Type 1 is odd as well, but it is the horizontal target, hence
    // the exception.
    static bool Vertical(int type) { return type % 2 == 1 && type != 1; }
    static int Length(int type) { return type == 4 || type == 5 ? 3 : 2; }

    // getleft.
    int GetLeft(int type, int x, int y) const {
        // The result is the smallest anchor the block can slide to: one past the nearest occupied
        // cell, or 0 when the way to the edge is clear. From x = 4 with column 1 occupied it is 2.
        if (x < 0 || y < 0) return 0;
        if (type == 1 || type == 2 || type == 4) {
            for (int c = x - 1; c >= 0; --c)
                if (At(c, y) == 1) return c + 1;
            return 0;
        }
        if (type == 3 || type == 5) {
            for (int r = y - 1; r >= 0; --r)
                if (At(x, r) == 1) return r + 1;
            return 0;
        }
        return 0;
    }

    // getright.
    int GetRight(int type, int x, int y) const {
        if (type < 1 || type > 5) return 0;
        const bool vertical = Vertical(type);
        const int len = Length(type);
        const int n = vertical ? level_.h : level_.w;
        int p = vertical ? y : x;
        // An anchor from which the block would stick out gives 0, which can lie below the result
        // of GetLeft.
        if (p > n - len) return 0;
        // Here p is the anchor being tried and p + len the cell just beyond the block. A 3-long
        // block at 0 on a width of 6 with column 5 occupied passes 0 and 1 and stops at 2. The
        // test against n - len comes first, so the lookup stays on the board and the loop must
        // end.
        for (;;) {
            if (p == n - len) return p;
            if ((vertical ? At(x, p + len) : At(p + len, y)) == 1) return p;
            ++p;
        }
    }

    // Press, drag to the anchor (toX, toY) within [min, max], release. False
    // when the drag cannot get there.
    bool Move(int block, int toX, int toY) {
        // This is a reference into the board's own level, so the assignment below moves the block
        // for good.
        SolverBlock& b = level_.blocks[static_cast<size_t>(block)];
        const int type = types_[static_cast<size_t>(block)];
        // The old cells are cleared while b still has the old position; after the move they could
        // no longer be found from it.
        SetBlockState(type, b.x, b.y, 0);
        const int lo = GetLeft(type, b.x, b.y), hi = GetRight(type, b.x, b.y);
        const bool vertical = Vertical(type);
        const int along = vertical ? toY : toX;
        // The drag must stay on the block's own line. The bounds go through min and max because
        // GetRight can return 0, below lo.
        const bool ok = (vertical ? toX == b.x : toY == b.y) && along >= std::min(lo, hi) &&
                        along <= std::max(lo, hi);
        if (ok) b = {toX, toY, b.w, b.h};
        // Runs for a refused move too: b is then unchanged, and its old cells are filled again.
        SetBlockState(type, b.x, b.y, 1);
        return ok;
    }

    // The drag's release test for a block just released.
    bool Won(int block) const {
        // The win needs block type 1 with its anchor exactly two cells before the exit: an exit at
        // x = 6 needs anchor 4. The comparison is exact, so an exit at 6.5 can never be met by a
        // whole anchor.
        const SolverBlock& b = level_.blocks[static_cast<size_t>(block)];
        return types_[static_cast<size_t>(block)] == 1 &&
               level_.exitX - 2 == static_cast<float>(b.x) &&
               level_.exitY == static_cast<float>(b.y);
    }

    const SolverLevel& level() const { return level_; }
    int type(size_t i) const { return types_[i]; }

private:
    void Put(int x, int y, int v) {
        // A failed assert returns from Put before the write, so a cell off the board fails the
        // test without touching memory outside the grid.
        ASSERT_TRUE(x >= 0 && y >= 0 && x < level_.w && y < level_.h);
        // Cells are stored column by column: with a height of 6, (2, 3) is at index 15. At() must
        // use the same formula.
        grid_[static_cast<size_t>(x * level_.h + y)] = v;
    }
    // There is no range check here. The two scans keep their coordinates on the board themselves.
    int At(int x, int y) const { return grid_[static_cast<size_t>(x * level_.h + y)]; }

    // Holds the current positions, not the starting ones: Move() updates its blocks together with
    // grid_.
    SolverLevel level_;
    std::vector<int> types_;
    std::vector<int> grid_;  // blockState[column, row]
};

// Plays the solution; it must win on its last release and not before. A level
// won in 0 moves is won by tapping the target.
::testing::AssertionResult Replays(const SolverLevel& level, const SolveResult& r) {
    // The path is played on a fresh board. Each step must start where the block really is, move
    // it, and be reachable in one drag.
    GameBoard board(level);
    // An unsolved result is caught here too: its -1 becomes a huge unsigned number that no path
    // length equals.
    if (r.path.size() != static_cast<size_t>(r.moves))
        return ::testing::AssertionFailure() << "path of " << r.path.size() << " for " << r.moves;
    if (r.path.empty()) {
        return board.Won(0)
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "0 moves but the target is not at the exit";
    }
    for (size_t i = 0; i < r.path.size(); ++i) {
        const SolverMove& m = r.path[i];
        const SolverBlock& b = board.level().blocks[static_cast<size_t>(m.block)];
        // Checking the start as well as the goal catches a path whose steps are in the wrong order
        // or belong to another block.
        if (b.x != m.fromX || b.y != m.fromY)
            return ::testing::AssertionFailure()
                   << "move " << i << ": block " << m.block << " is not at (" << m.fromX << ","
                   << m.fromY << ")";
        if (m.fromX == m.toX && m.fromY == m.toY)
            return ::testing::AssertionFailure() << "move " << i << " does not move";
        if (!board.Move(m.block, m.toX, m.toY))
            return ::testing::AssertionFailure()
                   << "move " << i << ": block " << m.block << " cannot reach (" << m.toX << ","
                   << m.toY << ")";
        // Won() must be true exactly on the last step. Asking about the moved block is enough,
        // since a win is tested on release and needs the target.
        if (board.Won(m.block) != (i + 1 == r.path.size()))
            return ::testing::AssertionFailure()
                   << "move " << i << " wins too early or the last does not";
    }
    return ::testing::AssertionSuccess();
}

// Plain breadth-first search on the game model: the reference.
int ReferenceMoves(const SolverLevel& level, size_t maxStates, bool& limited) {
    // Returns the fewest moves, or -1. As -1 means both "no solution" and "gave up", limited tells
    // the two apart, and the caller must look at it before using the result.
    limited = false;
    GameBoard start(level);
    if (start.Won(0)) return 0;
    // Maps every position found so far to its distance from the start. The block list itself is
    // the key, so blocks keep their order throughout.
    std::map<std::vector<SolverBlock>, int> seen{{level.blocks, 0}};
    std::queue<std::vector<SolverBlock>> queue;
    queue.push(level.blocks);
    while (!queue.empty()) {
        const std::vector<SolverBlock> cur = queue.front();
        queue.pop();
        // The entry exists already, because a position enters the queue only after it was put into
        // seen.
        const int d = seen[cur];
        SolverLevel l = level;
        l.blocks = cur;
        GameBoard board(l);
        for (size_t i = 0; i < cur.size(); ++i) {
            const int type = board.type(i);
            // The block is lifted for the scan and put back at once, so that the next block sees
            // the full board.
            board.SetBlockState(type, cur[i].x, cur[i].y, 0);
            const int lo = board.GetLeft(type, cur[i].x, cur[i].y),
                      hi = board.GetRight(type, cur[i].x, cur[i].y);
            board.SetBlockState(type, cur[i].x, cur[i].y, 1);
            // One move is one slide of any length, so every anchor from lo to hi costs a single
            // step.
            for (int p = lo; p <= hi; ++p) {
                std::vector<SolverBlock> next = cur;
                (GameBoard::Vertical(type) ? next[i].y : next[i].x) = p;
                // The range includes the block's present place, which is not a move.
                if (next[i] == cur[i]) continue;
                // Wins are tested when a position is made, not when it is taken from the queue.
                // Positions come out in order of distance, so the first win found is also the
                // shortest. Moving another block cannot win.
                if (i == 0) {
                    SolverLevel nl = level;
                    nl.blocks = next;
                    if (GameBoard(nl).Won(0)) return d + 1;
                }
                // A position already in the map was reached in as few moves or fewer, so it is not
                // queued again.
                if (seen.emplace(next, d + 1).second) queue.push(next);
            }
        }
        // Checked after a position has been fully expanded, so the map can grow somewhat past
        // maxStates before the search stops.
        if (seen.size() > maxStates) {
            limited = true;
            return -1;
        }
    }
    // Every reachable position was tried without a win. Here limited is still false, so -1 is a
    // real answer.
    return -1;
}

// ---------------------------------------------------------------------------
// Hand-made boards.

struct Case {
    // The name becomes part of the test's name, so it must be unique and made of letters and
    // digits. For every status but Solved, moves is -1.
    const char* name;
    const char* record;
    SolveStatus status;
    int moves;
};

// Later tests pick boards by index: 3 is the blocked target, 5 the block on the target row and 7
// the vertical first block. New cases must not shift these.
const Case kCases[] = {
    {"AlreadyAtExit", R"({"b":[{"x":4,"y":2,"w":2,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})",
     SolveStatus::Solved, 0},
    {"OneMove", R"({"b":[{"x":0,"y":2,"w":2,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})",
     SolveStatus::Solved, 1},
    {"OneMovePastOthers",
     R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":3,"w":1,"h":3},{"x":2,"y":0,"w":3,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})",
     SolveStatus::Solved, 1},
    // A vertical 3-block across the target's row must go up, and a horizontal
    // 3-block above it must first make room.
    {"BlockedTargetNeedsOthersToMove",
     R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":1,"w":1,"h":3},{"x":3,"y":5,"w":3,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})",
     SolveStatus::Solved, 3},
    {"VerticalTwoBlockEitherWay",
     R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":4,"y":2,"w":1,"h":2}],"e":{"x":6,"y":2},"w":6,"h":6})",
     SolveStatus::Solved, 2},
    {"UnsolvableBlockOnTargetRow",
     R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":4,"y":2,"w":2,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})",
     SolveStatus::Unsolvable, -1},
    // A vertical 3-block across the row, walled in above and below.
    {"UnsolvableWalledIn",
     R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":4,"y":1,"w":1,"h":3},{"x":3,"y":4,"w":3,"h":1},{"x":3,"y":0,"w":3,"h":1},{"x":0,"y":4,"w":3,"h":1},{"x":0,"y":0,"w":3,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})",
     SolveStatus::Unsolvable, -1},
    {"FirstBlockVerticalHasNoTarget",
     R"({"b":[{"x":0,"y":2,"w":1,"h":2}],"e":{"x":6,"y":2},"w":6,"h":6})", SolveStatus::NoTarget,
     -1},
    {"FirstBlockThreeLongHasNoTarget",
     R"({"b":[{"x":0,"y":2,"w":3,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})", SolveStatus::NoTarget,
     -1},
    {"EmptyBlocks", R"({"b":[],"e":{"x":6,"y":2},"w":6,"h":6})", SolveStatus::NoTarget, -1},
    {"MissingBlocks", R"({"e":{"x":6,"y":2},"w":6,"h":6})", SolveStatus::NoTarget, -1},
    // No "e" reads as the exit at (0, 0): the target would need anchor -2.
    {"MissingExitIsAtOrigin", R"({"b":[{"x":0,"y":0,"w":2,"h":1}],"w":6,"h":6})",
     SolveStatus::Unsolvable, -1},
    {"ExitOnAnotherRow", R"({"b":[{"x":0,"y":2,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})",
     SolveStatus::Unsolvable, -1},
    {"ExitBetweenCells", R"({"b":[{"x":0,"y":2,"w":2,"h":1}],"e":{"x":6.5,"y":2},"w":6,"h":6})",
     SolveStatus::Unsolvable, -1},
    // The win is the anchor at e.x - 2, wherever the exit is.
    {"ExitInsideTheBoard", R"({"b":[{"x":0,"y":2,"w":2,"h":1}],"e":{"x":4,"y":2},"w":6,"h":6})",
     SolveStatus::Solved, 1},
    // Keys by name in any order, numbers as strings or floats, extra keys ignored.
    {"KeysByNameAndLooseNumbers",
     R"({"h":6,"note":"x","w":"6","e":{"y":"2","x":6.0},"b":[{"h":1,"w":2,"y":2.7,"x":"0","c":1}]})",
     SolveStatus::Solved, 1},
    // A 2 x 2 block is type 2: it takes the cells of a 2 x 1 block and slides
    // horizontally, so on row 1 it leaves row 2 free.
    {"OtherSizeIsTypeTwo",
     R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":1,"w":2,"h":2}],"e":{"x":6,"y":2},"w":6,"h":6})",
     SolveStatus::Solved, 1},
    {"OtherSizeOnTargetRowBlocks",
     R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":2,"w":1,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})",
     SolveStatus::Unsolvable, -1},
    {"OverlapIsInvalid",
     R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":1,"y":1,"w":1,"h":2}],"e":{"x":6,"y":2},"w":6,"h":6})",
     SolveStatus::Invalid, -1},
    {"OffBoardIsInvalid",
     R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":5,"y":5,"w":1,"h":2}],"e":{"x":6,"y":2},"w":6,"h":6})",
     SolveStatus::Invalid, -1},
    {"NoBoardIsInvalid", R"({"b":[{"x":0,"y":0,"w":2,"h":1}],"e":{"x":2,"y":0}})",
     SolveStatus::Invalid, -1},
    {"TooLarge", R"({"b":[{"x":0,"y":0,"w":2,"h":1}],"e":{"x":30,"y":0},"w":30,"h":30})",
     SolveStatus::TooLarge, -1},
    // The editor's largest board takes the wide bitboard.
    {"TwentyByTwenty",
     R"({"b":[{"x":0,"y":9,"w":2,"h":1},{"x":10,"y":8,"w":1,"h":3},{"x":10,"y":11,"w":1,"h":3},{"x":10,"y":5,"w":1,"h":3},{"x":19,"y":7,"w":1,"h":3}],"e":{"x":20,"y":9},"w":20,"h":20})",
     SolveStatus::Solved, 4},
};

class SolverCases : public ::testing::TestWithParam<Case> {};

TEST_P(SolverCases, StatusMovesAndReplay) {
    const Case& c = GetParam();
    const SolverLevel level = Level(c.record);
    // The same solver is used again below without the path, so this also checks that one solve
    // leaves nothing behind that changes the next.
    SlideSolver solver;
    const SolveResult r = solver.Solve(level);
    EXPECT_EQ(r.status, c.status) << ToString(r.status);
    EXPECT_EQ(r.moves, c.moves);
    if (r.solved()) {
        EXPECT_TRUE(Replays(level, r));
    } else {
        // Without a solution there must be no partial path either.
        EXPECT_TRUE(r.path.empty());
    }
    // The one-shot helper agrees, and a solve without the path gives the same count.
    EXPECT_EQ(Solve(level).moves, c.moves);
    // Switching the path off may change what is stored, but not the count.
    SolveOptions noPath;
    noPath.wantPath = false;
    const SolveResult bare = solver.Solve(level, noPath);
    EXPECT_EQ(bare.moves, c.moves);
    EXPECT_TRUE(bare.path.empty());
}

INSTANTIATE_TEST_SUITE_P(Boards, SolverCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Replaces the plain index in the test name, so that a failure shows
                             // which board it was.
                             return std::string(info.param.name);
                         });

TEST(SlideSolver, BlockedTargetSolutionIsTheExpectedOne) {
    const SolveResult r = Solve(Level(kCases[3].record));
    ASSERT_EQ(r.moves, 3);
    // A move reads block, from x, from y, to x, to y. The solution is forced: block 1 is 3 long in
    // column 3 and leaves row 2 only at anchor 3, where it needs cell (3, 5). Block 2 covers that
    // cell at every anchor except 0, so it must go first.
    EXPECT_EQ(r.path[0], (SolverMove{2, 3, 5, 0, 5}));
    EXPECT_EQ(r.path[1], (SolverMove{1, 3, 1, 3, 3}));
    EXPECT_EQ(r.path[2], (SolverMove{0, 0, 2, 4, 2}));
}

TEST(SlideSolver, CountsStates) {
    const SolveResult r = Solve(Level(kCases[3].record));
    EXPECT_GT(r.expanded, 0u);
    // A position has to be found before it can be expanded, so visited cannot be the smaller
    // count.
    EXPECT_GE(r.visited, r.expanded);
}

TEST(SlideSolver, LimitReachedWhenTheSpaceIsTooBig) {
    SolveOptions options;
    // The two blocks share one row of 6 cells and cannot pass each other, which gives 6 positions.
    // With room for 3 the search must report the limit instead of claiming that the board is
    // unsolvable.
    options.maxStates = 3;
    const SolveResult r = Solve(Level(kCases[5].record), options);
    EXPECT_EQ(r.status, SolveStatus::LimitReached);
}

TEST(SlideSolver, ParseRejectsBadJson) {
    SolverLevel l;
    EXPECT_FALSE(SolverLevel::Parse("{\"b\":[", l));
    // After a failed parse the level has no target block, so solving it is still defined and gives
    // a status.
    EXPECT_EQ(Solve(l).status, SolveStatus::NoTarget);
}

TEST(SlideSolver, WritesTheEditorsCompactForm) {
    const char* text =
        R"({"b":[{"x":1,"y":2,"w":2,"h":1},{"x":0,"y":0,"w":1,"h":3}],"e":{"x":6,"y":2},"w":6,"h":6})";
    // The text has to come back character for character: keys in this order, no spaces, and a
    // whole exit coordinate written as 6 without a decimal part.
    EXPECT_EQ(Level(text).ToJson(), text);
    SolverLevel l = Level(text);
    l.exitY = 2.5f;
    EXPECT_EQ(
        l.ToJson(),
        R"({"b":[{"x":1,"y":2,"w":2,"h":1},{"x":0,"y":0,"w":1,"h":3}],"e":{"x":6,"y":2.5},"w":6,"h":6})");
}

TEST(SlideSolver, BlockTypes) {
    const SolverLevel l = Level(
        R"({"b":[{"x":0,"y":0,"w":2,"h":1},{"x":0,"y":1,"w":2,"h":1},{"x":0,"y":2,"w":1,"h":2},{"x":0,"y":4,"w":3,"h":1},{"x":3,"y":0,"w":1,"h":3},{"x":4,"y":4,"w":2,"h":2}],"w":6,"h":6})");
    // The first two blocks have the same shape; just the first in the list is the target, type 1.
    // The last, 2 x 2, has no type of its own and falls to 2.
    const int expected[] = {1, 2, 3, 4, 5, 2};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(BlockType(l, i), expected[i]) << i;
    // Being first is not enough for type 1: a vertical first block stays type 3. The record gives
    // no board size, so the type does not depend on it.
    EXPECT_EQ(BlockType(Level(R"({"b":[{"x":0,"y":0,"w":1,"h":2}]})"), 0), 3);
}

TEST(SlideSolver, IdleBlocks) {
    // Block 2 (top right) never matters; block 1 does.
    const SolverLevel l = Level(
        R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":2,"w":1,"h":2},{"x":0,"y":5,"w":2,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})");
    SlideSolver solver;
    const SolveResult r = solver.Solve(l);
    ASSERT_EQ(r.moves, 2);
    // A block is idle when the level needs as many moves without it. Without block 2 the count
    // stays 2, whereas without block 1 the target's row is clear and a single move wins.
    EXPECT_EQ(IdleBlocks(l, r.moves, solver), (std::vector<size_t>{2}));
    EXPECT_TRUE(IdleBlocks(WithoutBlock(l, 2), r.moves, solver).empty());
}

TEST(SlideSolver, CanonicalBoardIgnoresOrderAndMirror) {
    // The mirror is worked out by hand: the vertical block at y = 1 with height 3 goes to 6 - 1 -
    // 3 = 2, and the exit row 2 becomes 5 - 2 = 3.
    const SolverLevel a = Level(
        R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":1,"w":1,"h":3},{"x":3,"y":5,"w":3,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})");
    const SolverLevel reordered = Level(
        R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":5,"w":3,"h":1},{"x":3,"y":1,"w":1,"h":3}],"e":{"x":6,"y":2},"w":6,"h":6})");
    // Upside down: row y -> 5 - y (a block of height h: 6 - y - h).
    const SolverLevel mirrored = Level(
        R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":3,"y":2,"w":1,"h":3},{"x":3,"y":0,"w":3,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
    // Differs from the first board just in the target's x, 1 instead of 0. It is a position of the
    // same puzzle but must count as another board.
    const SolverLevel moved = Level(
        R"({"b":[{"x":1,"y":2,"w":2,"h":1},{"x":3,"y":1,"w":1,"h":3},{"x":3,"y":5,"w":3,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})");
    EXPECT_EQ(CanonicalBoard(a), CanonicalBoard(reordered));
    EXPECT_EQ(CanonicalBoard(a), CanonicalBoard(mirrored));
    EXPECT_NE(CanonicalBoard(a), CanonicalBoard(moved));
    EXPECT_EQ(Solve(mirrored).moves, Solve(a).moves);
}

// ---------------------------------------------------------------------------
// Against the reference on random boards of every width the solver handles.

class Rand {
public:
    // A small generator of its own, so that a seed gives the same boards on every platform. A
    // failure can be repeated by running the test again.
    explicit Rand(uint64_t s) : s_(s) {}
    int Below(int n) {
        // The multiplication is meant to wrap around, which is well defined for unsigned 64-bit
        // numbers.
        s_ = s_ * 6364136223846793005ull + 1442695040888963407ull;
        // Gives 0 to n - 1, so n must be positive. The upper bits are used because the low bits of
        // such a generator repeat after short periods.
        return static_cast<int>((s_ >> 33) % static_cast<uint64_t>(n));
    }

private:
    uint64_t s_;
};

// Builds a board with no overlaps: the target first, with the exit at the right edge of its row,
// then other blocks wherever a random place is free. The board need not be solvable.
SolverLevel RandomLevel(Rand& rnd, int w, int h, int blocks) {
    SolverLevel l;
    l.w = w;
    l.h = h;
    const int row = rnd.Below(h);
    l.exitX = static_cast<float>(w);
    l.exitY = static_cast<float>(row);
    // Anchors 0 to w - 2 keep the 2-long target on the board. The last of them is already the
    // winning place, so boards won in 0 moves occur too.
    l.blocks.push_back({rnd.Below(w - 1), row, 2, 1});
    // Indexed row by row, y * w + x, unlike the column order of GameBoard's grid. The two must not
    // be mixed.
    std::vector<char> taken(static_cast<size_t>(w * h), 0);
    taken[static_cast<size_t>(row * w + l.blocks[0].x)] =
        taken[static_cast<size_t>(row * w + l.blocks[0].x + 1)] = 1;
    const SolverBlock shapes[] = {{0, 0, 2, 1}, {0, 0, 1, 2}, {0, 0, 3, 1}, {0, 0, 1, 3}};
    // The target is in the list as well, so the test allows up to blocks others beside it. The
    // limit on tries ends the loop on a crowded board, which may then hold fewer.
    for (int tries = 0; tries < blocks * 4 && static_cast<int>(l.blocks.size()) <= blocks;
         ++tries) {
        SolverBlock b = shapes[rnd.Below(4)];
        if (b.w > w || b.h > h) continue;
        // The number of places is w - b.w + 1: a 3-wide block on 6 columns gets an x from 0 to 3.
        b.x = rnd.Below(w - b.w + 1);
        b.y = rnd.Below(h - b.h + 1);
        bool free = true;
        for (int x = b.x; x < b.x + b.w; ++x)
            for (int y = b.y; y < b.y + b.h; ++y)
                free = free && !taken[static_cast<size_t>(y * w + x)];
        // A draw that hits a taken cell is dropped, not shifted, and uses up one try.
        if (!free) continue;
        for (int x = b.x; x < b.x + b.w; ++x)
            for (int y = b.y; y < b.y + b.h; ++y) taken[static_cast<size_t>(y * w + x)] = 1;
        l.blocks.push_back(b);
    }
    return l;
}

TEST(SlideSolver, AgreesWithReferenceOnRandomBoards) {
    // For every board size: the least and most blocks to ask for beside the target, and the number
    // of boards to draw.
    struct Shape {
        int w, h, minBlocks, maxBlocks, count;
    } shapes[] = {
        {3, 3, 1, 3, 40},    {4, 4, 2, 6, 60},   {5, 5, 3, 9, 60}, {6, 6, 6, 13, 80},
        {7, 5, 5, 12, 30},   {8, 8, 18, 26, 20},  // 64 cells: the last one-word bitboard
        {9, 9, 22, 30, 15},                       // wide bitboard, more than 63 bits of offsets
        {20, 3, 10, 16, 10},
    };
    Rand rnd(12345);
    // One solver goes through all the sizes, so data left from a larger board would show up as a
    // wrong count on a smaller one.
    SlideSolver solver;
    int compared = 0, solved = 0, wideBoards = 0, wideKeys = 0;
    for (const Shape& s : shapes) {
        for (int i = 0; i < s.count; ++i) {
            const SolverLevel l =
                RandomLevel(rnd, s.w, s.h, s.minBlocks + rnd.Below(s.maxBlocks - s.minBlocks + 1));
            bool limited = false;
            const int expected = ReferenceMoves(l, 5000, limited);
            // The reference gave up, so its -1 proves nothing and the board is not counted.
            if (limited) continue;
            const SolveResult r = solver.Solve(l);
            // Unsolvable boards are compared too, since both sides give -1 for them.
            ASSERT_EQ(r.moves, expected) << l.ToJson();
            ++compared;
            // Which representation the board took: more than 64 cells need the
            // wide bitboard, more than 63 bits of offsets a multi-word state.
            int bits = 0;
            for (size_t b = 0; b < l.blocks.size(); ++b) {
                const int type = BlockType(l, b);
                // The highest anchor the block can have, so the offsets run from 0 to range. A
                // 2-long block on 6 cells has range 4 and needs 3 bits.
                const int range = (GameBoard::Vertical(type) ? l.h : l.w) - GameBoard::Length(type);
                // On 9 x 9 every block takes 3 bits, so 22 blocks, the target included, make 66
                // and pass the 63 of a single word.
                bits += static_cast<int>(std::bit_width(static_cast<unsigned>(range)));
            }
            wideBoards += l.w * l.h > 64;
            wideKeys += bits > 63;
            if (r.solved()) {
                ++solved;
                ASSERT_TRUE(Replays(l, r)) << l.ToJson();
            }
        }
    }
    // Boards can be skipped, so these floors keep the test from passing on too little: of the 315
    // boards drawn more than 250 must have been compared, and both wide forms must have occurred.
    EXPECT_GT(compared, 250);
    EXPECT_GT(solved, 100);
    EXPECT_GT(wideBoards, 5);
    EXPECT_GT(wideKeys, 5);
}

TEST(SlideSolver, ExploreGivesEveryPositionsOptimalDistance) {
    Rand rnd(777);
    // Two solvers, because the explored positions are read from the first while the second solves
    // them one by one.
    SlideSolver explorer, solver;
    SolveOptions options;
    options.wantPath = false;
    int checked = 0;
    for (int i = 0; i < 40; ++i) {
        // Every fourth board is 9 x 9, so that the wide bitboard is explored as well.
        const bool wide = i % 4 == 3;
        const SolverLevel l =
            wide ? RandomLevel(rnd, 9, 9, 30) : RandomLevel(rnd, 6, 6, 9 + rnd.Below(5));
        if (!explorer.Explore(l, 100000)) continue;  // too open a board for a quick test
        ASSERT_GE(explorer.ExploredCount(), 1u);
        // Position 0 is the level that was passed in, with its blocks in the same order.
        EXPECT_EQ(explorer.ExploredLevel(0), l);
        // Starts at -1, the distance of a position that cannot be solved. If no position can be,
        // the maximum stays -1.
        int maxDistance = -1;
        for (size_t k = 0; k < explorer.ExploredCount(); ++k)
            maxDistance = std::max(maxDistance, explorer.ExploredDistance(k));
        EXPECT_EQ(explorer.ExploredMaxDistance(), maxDistance);
        // Takes at most 25 samples spread over the list: with 1000 positions the step is 41.
        // Solving every position would take too long.
        for (size_t k = 0; k < explorer.ExploredCount(); k += 1 + explorer.ExploredCount() / 25) {
            const SolverLevel p = explorer.ExploredLevel(k);
            EXPECT_EQ(solver.Solve(p, options).moves, explorer.ExploredDistance(k)) << p.ToJson();
            ++checked;
        }
    }
    EXPECT_GT(checked, 200);
    // This board has 6 positions, so a limit of 3 must make Explore give up and return false.
    EXPECT_FALSE(explorer.Explore(Level(kCases[5].record), 3));
    EXPECT_FALSE(explorer.Explore(Level(kCases[7].record)));  // no target
}

// ---------------------------------------------------------------------------
// The shipped levels.

std::string ContentDir() {
    // The environment variable wins over the directory built into the test, so the same program
    // can check another content folder.
    if (const char* env = std::getenv("CARPARK_CONTENT")) return env;
    return CARPARK_CONTENT_DIR;
}

// The lines of a level file, split at every line feed with empty pieces kept
// (the level record format).
std::vector<std::string> FileLines(int difficulty) {
    const std::string path =
        ContentDir() + "/resources/slidebox/" + std::to_string(difficulty) + ".txt";
    // Opened as binary, so that carriage returns reach the test that forbids them on every
    // platform.
    std::ifstream f(path, std::ios::binary);
    EXPECT_TRUE(f.good()) << path;
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string text = ss.str();
    std::vector<std::string> lines;
    size_t start = 0;
    // The loop runs one step past the last character to store the final piece. "a\nb\n" gives "a",
    // "b" and an empty piece, which is how a closing line feed can be recognised.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

struct Shipped {
    int difficulty;
    // The line's place in its file, counted from 0 with empty lines included, so that messages
    // point at the right line.
    int index;
    std::string text;
    SolverLevel level;
    SolveResult result;
};

const std::vector<Shipped>& ShippedLevels() {
    // Built on first use and kept for the whole run, because every level is solved here and the
    // tests below share the results. A record that fails to parse is reported in whichever test
    // asks first.
    static const std::vector<Shipped> levels = [] {
        std::vector<Shipped> out;
        SlideSolver solver;
        for (int d = 0; d < kLevelFiles; ++d) {
            const std::vector<std::string> lines = FileLines(d);
            for (size_t i = 0; i < lines.size(); ++i) {
                // Skips the empty piece after the last line feed. The order stays file by file and
                // line by line, which the test for rising move counts depends on.
                if (lines[i].empty()) continue;
                Shipped s{d, static_cast<int>(i), lines[i], {}, {}};
                EXPECT_TRUE(SolverLevel::Parse(lines[i], s.level)) << d << "/" << i;
                s.result = solver.Solve(s.level);
                out.push_back(std::move(s));
            }
        }
        return out;
    }();
    return levels;
}

TEST(ShippedLevels, BandsRiseFromFileToFile) {
    for (int d = 0; d < kLevelFiles; ++d) {
        EXPECT_LE(kLevelBands[d].minMoves, kLevelBands[d].maxMoves);
        if (d > 0) {
            // Strictly less, so bands cannot share a move count: a level's count belongs to one
            // file at most.
            EXPECT_LT(kLevelBands[d - 1].maxMoves, kLevelBands[d].minMoves);
        }
    }
    // A band starting at 0 would admit a level that is already won when it opens.
    EXPECT_GE(kLevelBands[0].minMoves, 1);
}

TEST(ShippedLevels, EveryFileHasItsLevelsOneALine) {
    for (int d = 0; d < kLevelFiles; ++d) {
        const std::vector<std::string> lines = FileLines(d);
        // Stops the test before the loop below could read past the end of a short file.
        ASSERT_GE(lines.size(), static_cast<size_t>(kLevelsPerFile)) << d;
        // Levels 0..49 are records; the file ends with a line feed.
        for (int i = 0; i < kLevelsPerFile; ++i)
            EXPECT_FALSE(lines[static_cast<size_t>(i)].empty()) << d << "/" << i;
        EXPECT_TRUE(lines.back().empty()) << "file " << d << " does not end with a line feed";
        for (const std::string& line : lines) EXPECT_EQ(line.find('\r'), std::string::npos);
    }
    // A file may hold more levels than the fixed number, but not fewer.
    EXPECT_GE(ShippedLevels().size(), static_cast<size_t>(kLevelFiles * kLevelsPerFile));
}

TEST(ShippedLevels, RecordsAreInTheEditorsForm) {
    int sixBySix = 0;
    for (const Shipped& s : ShippedLevels()) {
        SCOPED_TRACE(std::to_string(s.difficulty) + "/" + std::to_string(s.index));
        // Parsing and writing back must give the same text, so spaces, extra keys or another key
        // order fail here.
        EXPECT_EQ(s.level.ToJson(), s.text);  // compact, keys in the editor's order
        // Must come before the reads of block 0 below.
        ASSERT_FALSE(s.level.blocks.empty());
        EXPECT_EQ(BlockType(s.level, 0), 1);
        // The exit is at the right edge, in the target's own row. On a board 6 wide the winning
        // anchor is then 4, the last place on the board.
        EXPECT_EQ(s.level.exitX, static_cast<float>(s.level.w));
        EXPECT_EQ(s.level.exitY, static_cast<float>(s.level.blocks[0].y));
        EXPECT_EQ(s.level.w, s.level.h);
        EXPECT_GE(s.level.w, 5);
        EXPECT_LE(s.level.w, 20);
        // Starts at 1, because the target's shape was already checked through its type.
        for (size_t i = 1; i < s.level.blocks.size(); ++i) {
            const SolverBlock& b = s.level.blocks[i];
            EXPECT_TRUE((b.w == 2 && b.h == 1) || (b.w == 1 && b.h == 2) ||
                        (b.w == 3 && b.h == 1) || (b.w == 1 && b.h == 3));
        }
        sixBySix += s.level.w == 6;
    }
    // Whole-number form of "at least 80 percent": with 250 levels at least 200 must be 6 x 6.
    EXPECT_GE(sixBySix * 10, static_cast<int>(ShippedLevels().size()) * 8);  // mostly 6 x 6
}

TEST(ShippedLevels, EverySolvableInItsBandInRisingOrder) {
    int previous = 0;
    for (const Shipped& s : ShippedLevels()) {
        SCOPED_TRACE(std::to_string(s.difficulty) + "/" + std::to_string(s.index) + " " + s.text);
        // Stops at the first unsolved level, whose -1 would otherwise fail the band and order
        // checks as well.
        ASSERT_TRUE(s.result.solved()) << ToString(s.result.status);
        EXPECT_GE(s.result.moves, kLevelBands[s.difficulty].minMoves);
        EXPECT_LE(s.result.moves, kLevelBands[s.difficulty].maxMoves);
        // Equal counts are allowed. As previous is not reset between files, the first level of a
        // file is also compared with the last of the file before.
        EXPECT_GE(s.result.moves, previous);  // within a file and across files
        previous = s.result.moves;
        EXPECT_TRUE(Replays(s.level, s.result));
    }
}

TEST(ShippedLevels, NoIdleBlock) {
    SlideSolver solver;
    for (const Shipped& s : ShippedLevels()) {
        // An unsolved level has no move count to compare with, and the test above already reports
        // it.
        if (!s.result.solved()) continue;
        EXPECT_TRUE(IdleBlocks(s.level, s.result.moves, solver).empty())
            << s.difficulty << "/" << s.index << " " << s.text;
    }
}

TEST(ShippedLevels, NoDuplicates) {
    std::map<std::string, std::string> seen;
    for (const Shipped& s : ShippedLevels()) {
        const std::string name = std::to_string(s.difficulty) + "/" + std::to_string(s.index);
        // The canonical form ignores block order and the mirror, so a level turned upside down
        // counts as a repeat. When the key exists, emplace leaves the first level's name in place,
        // and the message can show both.
        auto [it, fresh] = seen.emplace(CanonicalBoard(s.level), name);
        EXPECT_TRUE(fresh) << name << " repeats " << it->second;
    }
}

// What no move changes: the board, the exit, and each block's shape and line
// (its row when horizontal, its column when vertical), up to block order and
// the upside-down mirror. Two levels can only be positions of one puzzle when
// this is equal.
std::string Lines(const SolverLevel& l) {
    // Builds the text for the board and for its mirror and keeps the smaller one, so that a level
    // and its mirror get the same result. Positions along a block's line are left out on purpose,
    // since moves change them.
    std::string best;
    for (int flip = 0; flip < 2; ++flip) {
        std::vector<std::string> blocks;
        for (size_t i = 0; i < l.blocks.size(); ++i) {
            const SolverBlock& b = l.blocks[i];
            const bool vertical = GameBoard::Vertical(BlockType(l, i));
            // The mirror moves rows and leaves columns alone, so just horizontal blocks change:
            // row 2 on a height of 6 becomes 6 - 2 - 1 = 3.
            const int line = vertical ? b.x : (flip ? l.h - b.y - b.h : b.y);
            blocks.push_back((i == 0 ? "t" : "") + std::to_string(b.w) + "x" + std::to_string(b.h) +
                             "@" + std::to_string(line));
        }
        // Sorting removes the block order, but the target stays first, marked with "t". The level
        // must have at least one block, or begin() + 1 would lie past the end.
        std::sort(blocks.begin() + 1, blocks.end());
        // The blocked board of case 3 gives "6x6 6.000000,2.000000 t2x1@2 1x3@3 3x1@5". Its mirror
        // has exit row 3, so this one is the smaller and is returned.
        std::string sig = std::to_string(l.w) + "x" + std::to_string(l.h) + " " +
                          std::to_string(l.exitX) + "," +
                          std::to_string(flip ? static_cast<float>(l.h - 1) - l.exitY : l.exitY);
        for (const std::string& b : blocks) sig += " " + b;
        if (flip == 0 || sig < best) best = sig;
    }
    return best;
}

// Pairs (i, j) of levels where level j is a position of level i's puzzle.
std::vector<std::pair<size_t, size_t>> SharedPuzzles(const std::vector<SolverLevel>& levels) {
    // Exploring is expensive and Lines() is cheap. Levels with different lines cannot reach each
    // other, so only those sharing a key are explored.
    std::map<std::string, std::vector<size_t>> groups;
    for (size_t i = 0; i < levels.size(); ++i) groups[Lines(levels[i])].push_back(i);
    std::vector<std::pair<size_t, size_t>> shared;
    SlideSolver solver;
    for (const auto& [lines, group] : groups) {
        if (group.size() < 2) continue;
        for (size_t i : group) {
            EXPECT_TRUE(solver.Explore(levels[i]));
            // The other levels of the group by canonical board, so that each explored position
            // needs one lookup. If two of them are the same board just the first is kept;
            // NoDuplicates reports that case.
            std::map<std::string, size_t> others;
            for (size_t j : group)
                if (j != i) others.emplace(CanonicalBoard(levels[j]), j);
            for (size_t k = 0; k < solver.ExploredCount(); ++k) {
                // Comparing canonical boards also finds a level that is the mirror of a reachable
                // position.
                auto it = others.find(CanonicalBoard(solver.ExploredLevel(k)));
                if (it != others.end()) shared.emplace_back(i, it->second);
            }
        }
    }
    return shared;
}

TEST(ShippedLevels, SharedPuzzlesAreFound) {
    const SolverLevel a = ShippedLevels().back().level;
    SlideSolver solver;
    ASSERT_TRUE(solver.Explore(a));
    // The last position explored from a, used as a level known to belong to the same puzzle.
    const SolverLevel position = solver.ExploredLevel(solver.ExploredCount() - 1);
    const SolverLevel other = ShippedLevels().front().level;
    const auto shared = SharedPuzzles({a, other, position});
    // The search runs from both ends, and slides can be undone, so the pair appears in both
    // directions. Index 1, an unrelated level, must not appear at all.
    EXPECT_EQ(shared, (std::vector<std::pair<size_t, size_t>>{{0, 2}, {2, 0}}));
}

// No level is a position of another level's puzzle (reachable from it by moves).
TEST(ShippedLevels, EveryLevelIsAPuzzleOfItsOwn) {
    std::vector<SolverLevel> levels;
    // Copied in the same order, so the indexes in the pairs below also fit ShippedLevels().
    for (const Shipped& s : ShippedLevels()) levels.push_back(s.level);
    for (const auto& [i, j] : SharedPuzzles(levels)) {
        const Shipped& a = ShippedLevels()[i];
        const Shipped& b = ShippedLevels()[j];
        // Reports every pair and goes on, so that one run lists all the levels concerned.
        ADD_FAILURE() << a.difficulty << "/" << a.index << " reaches " << b.difficulty << "/"
                      << b.index;
    }
}

}  // namespace
