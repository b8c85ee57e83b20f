// slidebox_gen: makes the five puzzle level files content/resources/slidebox/0..4.txt
// (the game's level records), 50 levels each, deterministically from a seed.
//
//   slidebox_gen [--seed N] [--threads N] [--out DIR] [--scale X] [--stats]
//
// How. Every candidate board is explored whole with the solver (all positions
// reachable from it, then a breadth-first search backwards from every won
// position gives each position's optimal distance to a win); the position
// farthest from a win is the board's puzzle. Candidates come from random boards
// (easy and middle levels; 6 x 6, and 5 x 5 for a few of the first levels) and
// from hill-climbing chains on 6 x 6 boards that mutate the current puzzle (add,
// remove or move a block, once or twice) and keep the mutation when its farthest
// distance does not drop (the hard levels); every kept board is a candidate. The
// work is split into jobs with their own seeds, so the output does not depend on
// the thread count. --scale multiplies the number of jobs; --stats prints the
// candidates' move counts and writes nothing.
//
// Selection, file by file in the bands of puzzle/solver/LevelBands.h: a
// candidate first loses its idle blocks (a block whose removal leaves the
// optimal move count unchanged, SlideSolver.h; removing it keeps the level's
// difficulty), then it is taken only if no level taken before lies in its
// connected state space (same board up to block order and upside-down mirror,
// or any position reachable from it), so no two levels are one puzzle. Each band
// spreads its 50 levels over its move counts; the last band takes the hardest.
// Files are written with one compact record per line, each ending in "\n".
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "puzzle/solver/LevelBands.h"
#include "puzzle/solver/SlideSolver.h"

using namespace Velkor_slidebox;
namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// Deterministic random numbers (xoshiro256**, seeded through splitmix64).

class Rng {
public:
    explicit Rng(uint64_t seed) {
        for (auto& s : s_) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s = z ^ (z >> 31);
        }
    }
    uint64_t Next() {
        const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
        const uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 45);
        return result;
    }
    // Uniform in [0, n).
    int Below(int n) { return static_cast<int>((Next() >> 11) % static_cast<uint64_t>(n)); }
    int Range(int lo, int hi) { return lo + Below(hi - lo + 1); }

private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t s_[4];
};

// ---------------------------------------------------------------------------
// Boards.

bool Free(const SolverLevel& l, const SolverBlock& nb) {
    if (nb.x < 0 || nb.y < 0 || nb.x + nb.w > l.w || nb.y + nb.h > l.h) return false;
    for (const SolverBlock& b : l.blocks) {
        if (nb.x < b.x + b.w && b.x < nb.x + nb.w && nb.y < b.y + b.h && b.y < nb.y + nb.h)
            return false;
    }
    return true;
}

// A random obstacle block: vertical blocks are the more common, as in the
// classic sets; a horizontal block on the target's row is never useful.
bool AddRandomBlock(SolverLevel& l, Rng& rng) {
    const int row = l.blocks[0].y;
    for (int attempt = 0; attempt < 30; ++attempt) {
        const int kind = rng.Below(100);
        SolverBlock b;
        if (kind < 30)
            b = {0, 0, 2, 1};
        else if (kind < 40)
            b = {0, 0, 3, 1};
        else if (kind < 78)
            b = {0, 0, 1, 2};
        else
            b = {0, 0, 1, 3};
        if (b.h == 1 && b.w > l.w) continue;
        if (b.w == 1 && b.h > l.h) continue;
        b.x = rng.Below(l.w - b.w + 1);
        b.y = rng.Below(l.h - b.h + 1);
        if (b.h == 1 && b.y == row) continue;
        if (!Free(l, b)) continue;
        l.blocks.push_back(b);
        return true;
    }
    return false;
}

SolverLevel RandomBoard(Rng& rng, int size, int blocks) {
    SolverLevel l;
    l.w = l.h = size;
    const int row = rng.Range(1, size - 2);
    l.exitX = static_cast<float>(size);
    l.exitY = static_cast<float>(row);
    l.blocks.push_back({rng.Below(size - 2), row, 2, 1});
    for (int i = 0; i < blocks; ++i) AddRandomBlock(l, rng);
    return l;
}

SolverLevel Mutate(const SolverLevel& base, Rng& rng) {
    SolverLevel l = base;
    const int steps = rng.Below(4) == 0 ? 2 : 1;
    for (int s = 0; s < steps; ++s) {
        const int kind = rng.Below(100);
        const size_t n = l.blocks.size();
        if (kind < 25 && n > 2) {
            l.blocks.erase(l.blocks.begin() + 1 + rng.Below(static_cast<int>(n) - 1));
        } else if (kind < 55 || n < 2) {
            AddRandomBlock(l, rng);
        } else {
            SolverLevel trial = l;
            trial.blocks.erase(trial.blocks.begin() + 1 + rng.Below(static_cast<int>(n) - 1));
            if (AddRandomBlock(trial, rng)) l = trial;
        }
    }
    return l;
}

// Board identity up to block order and the upside-down mirror, as a 64-bit hash
// (CanonicalBoard's meaning, cheap enough to take over whole state spaces).
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xBF58476D1CE4E5B9ull;
}

uint64_t BoardHash(const SolverLevel& l) {
    uint64_t best = ~uint64_t{0};
    std::vector<uint32_t> packed;
    for (int flip = 0; flip < 2; ++flip) {
        packed.clear();
        auto row = [&](const SolverBlock& b) { return flip ? l.h - b.y - b.h : b.y; };
        for (size_t i = 1; i < l.blocks.size(); ++i) {
            const SolverBlock& b = l.blocks[i];
            packed.push_back(static_cast<uint32_t>(b.x | row(b) << 8 | b.w << 16 | b.h << 24));
        }
        std::sort(packed.begin(), packed.end());
        uint64_t h =
            Mix(Mix(static_cast<uint64_t>(l.w), static_cast<uint64_t>(l.h)),
                static_cast<uint64_t>(flip ? static_cast<float>(l.h - 1) - l.exitY : l.exitY));
        h = Mix(h, static_cast<uint64_t>(l.blocks[0].x | row(l.blocks[0]) << 8));
        for (uint32_t p : packed) h = Mix(h, p);
        best = std::min(best, h);
    }
    return best;
}

// ---------------------------------------------------------------------------
// Candidates.

struct Candidate {
    SolverLevel level;
    int moves = 0;
};

// Boards whose space is larger are skipped: such open boards are easy anyway.
constexpr uint64_t kExploreLimit = 400'000;
constexpr int kMaxSmallBoards = 8;
std::atomic<uint64_t> gExplored{0};
std::atomic<uint64_t> gBoards{0};

// Explores the board's space; on success the farthest position and its distance.
bool Farthest(SlideSolver& solver, const SolverLevel& l, Candidate& out) {
    if (!solver.Explore(l, kExploreLimit)) return false;
    gExplored += solver.ExploredCount();
    ++gBoards;
    const int best = solver.ExploredMaxDistance();
    if (best < 1) return false;
    for (size_t i = 0; i < solver.ExploredCount(); ++i) {
        if (solver.ExploredDistance(i) == best) {
            out.level = solver.ExploredLevel(i);
            out.moves = best;
            return true;
        }
    }
    return false;
}

struct Job {
    enum Kind { Random, Climb } kind;
    uint64_t seed;
    int size;
    int iterations;
};

void RunJob(const Job& job, std::vector<Candidate>& out) {
    Rng rng(job.seed);
    SlideSolver solver;
    Candidate c;
    if (job.kind == Job::Random) {
        for (int i = 0; i < job.iterations; ++i) {
            const int blocks = rng.Range(1, job.size * 2 + 1);
            if (Farthest(solver, RandomBoard(rng, job.size, blocks), c) && c.moves >= 2)
                out.push_back(c);
        }
        return;
    }
    Candidate cur;
    while (!Farthest(solver, RandomBoard(rng, job.size, rng.Range(job.size, job.size * 2)), cur)) {
    }
    for (int i = 0; i < job.iterations; ++i) {
        if (!Farthest(solver, Mutate(cur.level, rng), c)) continue;
        if (c.moves >= cur.moves) {
            // Every accepted board is a candidate: plateau moves give new puzzles
            // of the same difficulty.
            out.push_back(c);
            cur = c;
        }
    }
}

// ---------------------------------------------------------------------------
// Selection.

// Removes idle blocks one at a time until none is left; the move count stays.
SolverLevel Prune(SolverLevel l, int moves, SlideSolver& solver) {
    for (;;) {
        const std::vector<size_t> idle = IdleBlocks(l, moves, solver);
        if (idle.empty()) return l;
        l = WithoutBlock(l, idle.back());
    }
}

struct Selector {
    SlideSolver solver;
    std::unordered_set<uint64_t> usedSpaces;  // BoardHash of every position of a taken level
    std::unordered_set<uint64_t> seenBoards;  // candidates already looked at

    // The pruned level, if it is a puzzle of its own; its space is then used.
    bool Take(const Candidate& c, SolverLevel& out) {
        if (!seenBoards.insert(BoardHash(c.level)).second) return false;
        SolverLevel l = Prune(c.level, c.moves, solver);
        const SolveResult r = solver.Solve(l, {});
        if (!r.solved() || r.moves != c.moves) return false;
        if (usedSpaces.count(BoardHash(l))) return false;
        if (!solver.Explore(l, kExploreLimit)) return false;
        std::vector<uint64_t> hashes;
        hashes.reserve(solver.ExploredCount());
        for (size_t i = 0; i < solver.ExploredCount(); ++i) {
            const uint64_t h = BoardHash(solver.ExploredLevel(i));
            if (usedSpaces.count(h)) return false;
            hashes.push_back(h);
        }
        usedSpaces.insert(hashes.begin(), hashes.end());
        out = l;
        return true;
    }
};

struct Options {
    uint64_t seed = 1;
    int threads = 2;
    double scale = 1.0;
    bool stats = false;
    fs::path out = fs::path(CARPARK_CONTENT_DIR) / "resources" / "slidebox";
};

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--stats") {
            o.stats = true;
        } else if (a == "--seed" && (v = value())) {
            o.seed = std::strtoull(v, nullptr, 10);
        } else if (a == "--threads" && (v = value())) {
            o.threads = std::max(1, std::atoi(v));
        } else if (a == "--scale" && (v = value())) {
            o.scale = std::max(0.01, std::atof(v));
        } else if (a == "--out" && (v = value())) {
            o.out = v;
        } else {
            std::fprintf(
                stderr,
                "usage: slidebox_gen [--seed N] [--threads N] [--out DIR] [--scale X] [--stats]\n");
            return false;
        }
    }
    return true;
}

double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) return 2;
    const auto t0 = std::chrono::steady_clock::now();

    // Jobs: random boards for the easy and middle bands, climbing chains for the
    // hard ones. Seeds derive from the run's seed and the job's index only.
    std::vector<Job> jobs;
    Rng seeds(opt.seed);
    auto scaled = [&](int n) { return std::max(1, static_cast<int>(n * opt.scale)); };
    for (int i = 0; i < scaled(4); ++i) jobs.push_back({Job::Random, seeds.Next(), 6, 1000});
    for (int i = 0; i < scaled(1); ++i) jobs.push_back({Job::Random, seeds.Next(), 5, 500});
    for (int i = 0; i < scaled(100); ++i) jobs.push_back({Job::Climb, seeds.Next(), 6, 400});

    std::vector<std::vector<Candidate>> results(jobs.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < opt.threads; ++t) {
        workers.emplace_back([&] {
            for (size_t j; (j = next.fetch_add(1)) < jobs.size();) RunJob(jobs[j], results[j]);
        });
    }
    for (auto& w : workers) w.join();

    // Merge in job order; the same board from two jobs counts once.
    std::vector<Candidate> pool;
    {
        std::unordered_set<uint64_t> boards;
        for (auto& r : results)
            for (Candidate& c : r)
                if (boards.insert(BoardHash(c.level)).second) pool.push_back(std::move(c));
    }
    std::fprintf(
        stderr,
        "slidebox_gen: %zu jobs, %llu boards explored (%llu positions), %zu candidates in %.1f s\n",
        jobs.size(), static_cast<unsigned long long>(gBoards.load()),
        static_cast<unsigned long long>(gExplored.load()), pool.size(), Seconds(t0));
    if (opt.stats) {
        std::map<int, int> histogram;
        for (const Candidate& c : pool) ++histogram[c.moves];
        for (auto [m, n] : histogram) std::fprintf(stderr, "  %2d moves: %d\n", m, n);
        return 0;
    }

    // A fixed order among candidates of one move count: by a hash of the board.
    std::stable_sort(pool.begin(), pool.end(), [](const Candidate& a, const Candidate& b) {
        if (a.moves != b.moves) return a.moves < b.moves;
        return BoardHash(a.level) < BoardHash(b.level);
    });
    std::map<int, std::vector<const Candidate*>> byMoves;
    for (const Candidate& c : pool) byMoves[c.moves].push_back(&c);

    Selector selector;
    std::vector<std::vector<Candidate>> files(kLevelFiles);
    bool ok = true;
    for (int d = 0; d < kLevelFiles; ++d) {
        const LevelBand band = kLevelBands[d];
        std::vector<Candidate>& file = files[static_cast<size_t>(d)];
        int small = 0;  // boards other than 6 x 6: a few in the easiest file only
        auto take = [&](const Candidate& c) {
            const bool six = c.level.w == 6;
            if (!six && (d != 0 || small >= kMaxSmallBoards)) return false;
            SolverLevel l;
            if (!selector.Take(c, l)) return false;
            file.push_back({l, c.moves});
            small += !six;
            return true;
        };
        if (d + 1 < kLevelFiles) {
            // Spread over the band's move counts, the larger counts taking the
            // remainder; a count short of candidates passes its share on.
            const int values = band.maxMoves - band.minMoves + 1;
            int owed = 0;
            for (int v = band.minMoves; v <= band.maxMoves; ++v) {
                const int k = v - band.minMoves;
                int want = kLevelsPerFile / values +
                           (k >= values - kLevelsPerFile % values ? 1 : 0) + owed;
                for (const Candidate* c : byMoves[v]) {
                    if (want == 0) break;
                    want -= take(*c);
                }
                owed = want;
            }
            // Still short: anything left in the band, easiest first.
            for (int v = band.minMoves;
                 v <= band.maxMoves && static_cast<int>(file.size()) < kLevelsPerFile; ++v)
                for (const Candidate* c : byMoves[v]) {
                    if (static_cast<int>(file.size()) >= kLevelsPerFile) break;
                    take(*c);
                }
        } else {
            // The last band: the hardest puzzles found.
            for (auto it = byMoves.rbegin();
                 it != byMoves.rend() && static_cast<int>(file.size()) < kLevelsPerFile; ++it) {
                if (it->first > band.maxMoves || it->first < band.minMoves) continue;
                for (const Candidate* c : it->second) {
                    if (static_cast<int>(file.size()) >= kLevelsPerFile) break;
                    take(*c);
                }
            }
        }
        std::stable_sort(file.begin(), file.end(), [](const Candidate& a, const Candidate& b) {
            if (a.moves != b.moves) return a.moves < b.moves;
            if (a.level.w != b.level.w) return a.level.w < b.level.w;
            return a.level.blocks.size() < b.level.blocks.size();
        });
        std::fprintf(stderr, "  file %d: %zu levels, %d..%d moves (band %d..%d)\n", d, file.size(),
                     file.empty() ? 0 : file.front().moves, file.empty() ? 0 : file.back().moves,
                     band.minMoves, band.maxMoves);
        if (static_cast<int>(file.size()) < kLevelsPerFile) ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "slidebox_gen: not enough levels for every band; nothing written\n");
        return 1;
    }

    std::error_code ec;
    fs::create_directories(opt.out, ec);
    for (int d = 0; d < kLevelFiles; ++d) {
        const fs::path path = opt.out / (std::to_string(d) + ".txt");
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        for (const Candidate& c : files[static_cast<size_t>(d)]) f << c.level.ToJson() << "\n";
        if (!f) {
            std::fprintf(stderr, "slidebox_gen: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    std::fprintf(stderr, "slidebox_gen: wrote %d files to %s in %.1f s\n", kLevelFiles,
                 opt.out.string().c_str(), Seconds(t0));
    return 0;
}
