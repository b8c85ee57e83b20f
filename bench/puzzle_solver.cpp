// The slide-block solver (puzzle/solver/SlideSolver.h) against a plain
// breadth-first search over std::set<std::string> board strings, both solving
// all shipped levels (content/resources/slidebox/0..4.txt; $CARPARK_CONTENT
// overrides the content folder). The time per iteration is the time to solve
// every level once. Both count a state as expanded when its moves are generated;
// the counters give states expanded per second and levels per second. Both find
// the optimal move count (the baseline is checked against the solver on every
// level first); the baseline stops at the first won board generated, the solver
// one move earlier (its look-ahead, SlideSolver.h), so it expands some 13% fewer
// states: compare states_per_s for the speed per state, the time for the speed
// per level set.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/LevelEntity.h"
#include "puzzle/solver/SlideSolver.h"

using namespace Velkor_slidebox;

namespace {

std::vector<SolverLevel> LoadShipped() {
    const char* env = std::getenv("CARPARK_CONTENT");
    const std::string dir = env ? env : CARPARK_CONTENT_DIR;
    std::vector<SolverLevel> levels;
    for (int d = 0; d < 5; ++d) {
        std::ifstream f(dir + "/resources/slidebox/" + std::to_string(d) + ".txt");
        std::string line;
        while (std::getline(f, line)) {
            SolverLevel l;
            if (!line.empty() && SolverLevel::Parse(line, l)) levels.push_back(l);
        }
    }
    if (levels.empty()) std::abort();
    return levels;
}

const std::vector<SolverLevel>& Levels() {
    static const std::vector<SolverLevel> levels = LoadShipped();
    return levels;
}

// ---------------------------------------------------------------------------
// The baseline: the board as a string of w x h cells, '.' for a free cell and
// 'A' + i for a cell of block i; visited boards in a std::set, a std::queue of
// (board, depth). Blocks move by the same type rules as in the game.

struct PlainBlock {
    bool vertical;
    int len;
};

struct PlainLevel {
    int w = 0, h = 0;
    int goalX = -1, goalY = -1;  // the target's winning anchor
    std::vector<PlainBlock> blocks;
    std::string start;
};

PlainLevel MakePlain(const SolverLevel& l) {
    PlainLevel p;
    p.w = l.w;
    p.h = l.h;
    p.start.assign(static_cast<size_t>(l.w * l.h), '.');
    for (size_t i = 0; i < l.blocks.size(); ++i) {
        const int type = BlockType(l, i);
        const PlainBlock b{IsVerticalType(type), AxisLengthOf(type)};
        for (int k = 0; k < b.len; ++k) {
            const int x = l.blocks[i].x + (b.vertical ? 0 : k),
                      y = l.blocks[i].y + (b.vertical ? k : 0);
            p.start[static_cast<size_t>(y * l.w + x)] = static_cast<char>('A' + i);
        }
        p.blocks.push_back(b);
    }
    p.goalX = static_cast<int>(l.exitX) - 2;
    p.goalY = static_cast<int>(l.exitY);
    return p;
}

// Optimal move count, or -1; `expanded` counts boards whose moves were generated.
int PlainSolve(const PlainLevel& p, uint64_t& expanded) {
    auto targetAt = [&](const std::string& board) {
        return p.goalY >= 0 && p.goalX >= 0 &&
               board[static_cast<size_t>(p.goalY * p.w + p.goalX)] == 'A' &&
               board[static_cast<size_t>(p.goalY * p.w + p.goalX + 1)] == 'A' &&
               (p.goalX == 0 || board[static_cast<size_t>(p.goalY * p.w + p.goalX - 1)] != 'A');
    };
    if (targetAt(p.start)) return 0;
    std::set<std::string> seen{p.start};
    std::queue<std::pair<std::string, int>> queue;
    queue.push({p.start, 0});
    while (!queue.empty()) {
        const auto [board, depth] = queue.front();
        queue.pop();
        ++expanded;
        for (size_t i = 0; i < p.blocks.size(); ++i) {
            const char id = static_cast<char>('A' + i);
            const size_t anchor = board.find(id);  // lowest row, then leftmost column
            const int ax = static_cast<int>(anchor) % p.w, ay = static_cast<int>(anchor) / p.w;
            const PlainBlock& b = p.blocks[i];
            const int step = b.vertical ? p.w : 1;
            const int pos = b.vertical ? ay : ax;
            const int size = b.vertical ? p.h : p.w;
            for (int dir = -1; dir <= 1; dir += 2) {
                std::string next = board;
                for (int k = 1;; ++k) {
                    // The cell the block's leading end moves into.
                    const int lead = dir < 0 ? pos - k : pos + b.len - 1 + k;
                    if (lead < 0 || lead >= size) break;
                    const size_t cell = anchor + static_cast<size_t>((lead - pos) * step);
                    if (board[cell] != '.') break;
                    const size_t vacated =
                        anchor + static_cast<size_t>(
                                     ((dir < 0 ? pos + b.len - k : pos + k - 1) - pos) * step);
                    next[cell] = id;
                    next[vacated] = '.';
                    if (i == 0 && targetAt(next)) return depth + 1;
                    if (seen.insert(next).second) queue.push({next, depth + 1});
                }
            }
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------

// The same counters for every solver run, so the figures line up side by side.
void ReportCounters(benchmark::State& state, uint64_t expanded, uint64_t levelsSolved, int64_t moves) {
    state.counters["states_per_s"] =
        benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
    state.counters["levels_per_s"] =
        benchmark::Counter(static_cast<double>(levelsSolved), benchmark::Counter::kIsRate);
    state.counters["states_per_pass"] =
        static_cast<double>(expanded) / static_cast<double>(state.iterations());
    if (moves >= 0)
        state.counters["moves_per_pass"] =
            static_cast<double>(moves) / static_cast<double>(state.iterations());
}

void BM_SlideSolver_AllShippedLevels(benchmark::State& state) {
    const auto& levels = Levels();
    SlideSolver solver;
    SolveOptions options;
    options.wantPath = false;
    uint64_t expanded = 0, moves = 0, levelsSolved = 0;
    for (auto _ : state) {
        for (const SolverLevel& l : levels) {
            const SolveResult r = solver.Solve(l, options);
            if (!r.solved()) state.SkipWithError("a shipped level is not solvable");
            expanded += r.expanded;
            moves += static_cast<uint64_t>(r.moves);
            ++levelsSolved;
        }
    }
    ReportCounters(state, expanded, levelsSolved, moves);
}
BENCHMARK(BM_SlideSolver_AllShippedLevels)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same with the move lists, as the game's hint would ask.
void BM_SlideSolver_AllShippedLevelsWithPath(benchmark::State& state) {
    const auto& levels = Levels();
    SlideSolver solver;
    uint64_t expanded = 0;
    for (auto _ : state) {
        for (const SolverLevel& l : levels) {
            const SolveResult r = solver.Solve(l);
            benchmark::DoNotOptimize(r.path.data());
            expanded += r.expanded;
        }
    }
    state.counters["states_per_s"] =
        benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SlideSolver_AllShippedLevelsWithPath)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlainSetBfs_AllShippedLevels(benchmark::State& state) {
    std::vector<PlainLevel> plain;
    for (const SolverLevel& l : Levels()) plain.push_back(MakePlain(l));
    // The baseline must agree with the solver on every level.
    {
        SlideSolver solver;
        for (size_t i = 0; i < plain.size(); ++i) {
            uint64_t unused = 0;
            if (PlainSolve(plain[i], unused) != solver.Solve(Levels()[i]).moves) {
                state.SkipWithError("baseline and solver disagree");
                return;
            }
        }
    }
    uint64_t expanded = 0, moves = 0, levelsSolved = 0;
    for (auto _ : state) {
        for (const PlainLevel& p : plain) {
            moves += static_cast<uint64_t>(PlainSolve(p, expanded));
            ++levelsSolved;
        }
    }
    ReportCounters(state, expanded, levelsSolved, moves);
}
BENCHMARK(BM_PlainSetBfs_AllShippedLevels)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
