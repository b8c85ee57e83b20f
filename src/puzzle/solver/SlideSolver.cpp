#include "puzzle/solver/SlideSolver.h"

#include "platform/json/JsonNumbers.h"
#include "puzzle/LevelEntity.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <tuple>

namespace Velkor_slidebox {
namespace {

using Json = nlohmann::json;

constexpr int64_t kMaxCells = 512;
constexpr int kWordBits = 63;  // bit 63 of every key word stays clear: it marks empty slots
constexpr int kMaxKeyWords = 16;
constexpr int kMaxSlots = 256;    // movable blocks: at most one per two cells of 512
constexpr size_t kMaxGroup = 16;  // positions expanded before their moves are looked up

// ---------------------------------------------------------------------------
// Reading records the way the game's JSON node reads them.

const Json* Member(const Json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

int ReadInt(const Json& obj, const char* key) {
    const Json* n = Member(obj, key);
    return n ? platform::json_numbers::AsInt(*n) : 0;
}

float ReadFloat(const Json& obj, const char* key) {
    const Json* n = Member(obj, key);
    return n ? platform::json_numbers::AsFloat(*n) : 0.0f;
}

void AppendNumber(std::string& out, float v) {
    char buf[32];
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e9f) {
        auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
        out.append(buf, ptr);
        return;
    }
    if (!std::isfinite(v)) {
        out += '0';  // JSON has no infinities; the game would read such an exit as unreachable
        return;
    }
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, ptr);
}

// ---------------------------------------------------------------------------
// The board as the search sees it.

struct BlockModel {
    bool vertical = false;
    int len = 2;
    int line = 0;   // row of a horizontal block, column of a vertical one
    int range = 0;  // highest offset: anchor coordinate along the axis
    int start = 0;  // offset in the level
    int slot = -1;  // index among the movable blocks; -1 for a block that cannot move
};

struct SlotModel {
    int block = 0;
    int word = 0;
    int shift = 0;
    uint64_t mask = 0;
};

struct Model {
    int w = 0;
    int h = 0;
    std::vector<BlockModel> blocks;
    std::vector<SlotModel> slots;
    int keyWords = 1;
    int occWords = 1;
    int targetSlot = -1;  // slot of the target; -1 when it cannot move
    int goal = -1;        // target offset of a win; -1 when the exit cannot be reached
    bool startWon = false;

    int Cell(const BlockModel& b, int j) const {
        return b.vertical ? j * w + b.line : b.line * w + j;
    }
};

// Solved means playable (a search can start); the caller reports Unsolvable
// when goal < 0.
SolveStatus Compile(const SolverLevel& level, Model& m) {
    m = Model{};
    if (level.blocks.empty() || level.blocks[0].w != 2 || level.blocks[0].h != 1)
        return SolveStatus::NoTarget;
    if (level.w < 1 || level.h < 1) return SolveStatus::Invalid;
    if (static_cast<int64_t>(level.w) * level.h > kMaxCells) return SolveStatus::TooLarge;
    m.w = level.w;
    m.h = level.h;
    std::vector<char> taken(static_cast<size_t>(m.w) * m.h, 0);
    for (size_t i = 0; i < level.blocks.size(); ++i) {
        const SolverBlock& b = level.blocks[i];
        const int type = BlockType(level, i);
        BlockModel bm;
        bm.vertical = IsVerticalType(type);
        bm.len = AxisLengthOf(type);
        if (b.x < 0 || b.y < 0 || b.x >= m.w || b.y >= m.h) return SolveStatus::Invalid;
        for (int k = 0; k < bm.len; ++k) {
            const int cx = b.x + (bm.vertical ? 0 : k);
            const int cy = b.y + (bm.vertical ? k : 0);
            if (cx >= m.w || cy >= m.h) return SolveStatus::Invalid;
            char& cell = taken[static_cast<size_t>(cy) * m.w + cx];
            if (cell) return SolveStatus::Invalid;
            cell = 1;
        }
        bm.line = bm.vertical ? b.x : b.y;
        bm.start = bm.vertical ? b.y : b.x;
        bm.range = (bm.vertical ? m.h : m.w) - bm.len;
        m.blocks.push_back(bm);
    }
    // Pack the movable blocks' offsets; no field straddles a word.
    int word = 0, used = 0;
    for (size_t i = 0; i < m.blocks.size(); ++i) {
        BlockModel& bm = m.blocks[i];
        if (bm.range <= 0) continue;
        const int bits = std::bit_width(static_cast<unsigned>(bm.range));
        if (used + bits > kWordBits) {
            ++word;
            used = 0;
        }
        if (word >= kMaxKeyWords) return SolveStatus::TooLarge;
        bm.slot = static_cast<int>(m.slots.size());
        m.slots.push_back({static_cast<int>(i), word, used, (uint64_t{1} << bits) - 1});
        used += bits;
    }
    const int words = word + 1;
    m.keyWords = words <= 1 ? 1 : words <= 2 ? 2 : words <= 4 ? 4 : words <= 8 ? 8 : 16;
    m.occWords = static_cast<int64_t>(m.w) * m.h <= 64 ? 1 : 8;

    const BlockModel& target = m.blocks[0];
    m.targetSlot = target.slot;
    const float gx = level.exitX - 2.0f;
    if (std::isfinite(gx) && gx == std::floor(gx) && gx >= 0.0f &&
        gx <= static_cast<float>(target.range) && level.exitY == static_cast<float>(target.line)) {
        m.goal = static_cast<int>(gx);
    }
    m.startWon = m.goal >= 0 && target.start == m.goal;
    if (m.targetSlot < 0 && !m.startWon) m.goal = -1;  // a target that cannot move stays short
    return SolveStatus::Solved;
}

// ---------------------------------------------------------------------------
// Keys and the open-addressing tables.

template <int KW>
struct Key {
    std::array<uint64_t, KW> v;
    bool operator==(const Key& o) const {
        if constexpr (KW == 1) {
            return v[0] == o.v[0];
        } else {
            uint64_t diff = 0;
            for (size_t i = 0; i < KW; ++i) diff |= v[i] ^ o.v[i];
            return diff == 0;
        }
    }
    bool Empty() const { return v[0] >> 63; }
};

template <int KW>
inline uint64_t Hash(const Key<KW>& k) {
    uint64_t h = k.v[0];
    for (size_t i = 1; i < KW; ++i) h = std::rotl(h * 0x9E3779B97F4A7C15ull, 27) ^ k.v[i];
    h ^= h >> 31;
    return h * 0x9E3779B97F4A7C15ull;
}

// Linear probing, power-of-two size, at most a quarter full (fewer probes beat a
// smaller table here). An empty slot holds a key with bit 63 set, which no
// position has. With values, each slot holds its key and a 32-bit value side by
// side (one cache line per probe).
template <int KW, bool kValues>
class KeyTable {
public:
    using K = Key<KW>;
    struct SlotKV {
        K key;
        uint32_t value;
    };
    struct SlotK {
        K key;
    };
    using Slot = std::conditional_t<kValues, SlotKV, SlotK>;

    void Clear() { Reset(kMinSlots); }
    size_t Size() const { return size_; }
    // True when `more` inserts could pass a quarter of the capacity.
    bool NeedsRoom(size_t more) const { return (size_ + more) * 4 > mask_ + 1; }

    size_t Home(const K& k) const { return static_cast<size_t>(Hash(k) >> shift_); }
    void Prefetch(size_t home) const { __builtin_prefetch(&slots_[home]); }

    // Inserts k, probing from its home slot; false when it was there already.
    bool Insert(size_t i, const K& k, uint32_t value) {
        for (;;) {
            Slot& s = slots_[i];
            if (s.key == k)
                return false;  // the usual case in a search (an empty slot equals no key)
            if (s.key.Empty()) {
                s.key = k;
                if constexpr (kValues) s.value = value;
                ++size_;
                return true;
            }
            i = (i + 1) & mask_;
        }
    }

    // The value stored with k, which must be present.
    uint32_t* Value(size_t i, const K& k) {
        static_assert(kValues);
        while (!(slots_[i].key == k)) i = (i + 1) & mask_;
        return &slots_[i].value;
    }

    // Grows to hold keys (all with the same value) and `more` further ones.
    void Rebuild(const std::vector<K>& keys, size_t more, uint32_t value = 0) {
        size_t want = kMinSlots;
        while ((keys.size() + more) * 8 > want) want *= 2;  // an eighth full after it
        Reset(want);
        for (const K& k : keys) Insert(Home(k), k, value);
    }

private:
    static constexpr size_t kMinSlots = KW <= 2 ? 4096 : 1024;

    void Reset(size_t slots) {
        Slot empty{};
        empty.key.v.fill(~uint64_t{0});
        slots_.assign(slots, empty);
        mask_ = slots - 1;
        shift_ = 64 - std::countr_zero(slots);
        size_ = 0;
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    int shift_ = 64;
    size_t size_ = 0;
};

// ---------------------------------------------------------------------------
// The search, for one key width and one bitboard width.

class EngineBase {
public:
    virtual ~EngineBase() = default;
    virtual void Load(const Model& m) = 0;
    virtual SolveResult Solve(const SolveOptions& options) = 0;
    virtual bool Explore(uint64_t maxStates) = 0;
    virtual size_t Count() const = 0;
    // Offset of every slot in explored position i.
    virtual void Offsets(size_t i, std::vector<int>& out) const = 0;

    std::vector<int32_t> dist;
};

template <int KW, int OW>
class Engine final : public EngineBase {
public:
    using K = Key<KW>;
    using Occ = std::array<uint64_t, OW>;
    static constexpr uint16_t kNoSlot = 0xFFFF;

    void Load(const Model& m) override {
        model_ = &m;
        nslots_ = static_cast<int>(m.slots.size());
        slots_.clear();
        cells_.clear();
        occAt_.clear();
        occAtT_.clear();
        steps_.clear();
        fixed_.fill(0);
        fixedT_ = 0;
        start_.v.fill(0);
        pathToExit_.clear();
        size_t maxMoves = 0;
        int maxRange = 0;
        for (const BlockModel& b : m.blocks) {
            if (b.slot >= 0) continue;
            for (int k = 0; k < b.len; ++k) {
                Set(fixed_, m.Cell(b, b.start + k));
                if constexpr (OW == 1) fixedT_ |= uint64_t{1} << TCell(m, b, b.start + k);
            }
        }
        for (const SlotModel& sm : m.slots) {
            const BlockModel& b = m.blocks[static_cast<size_t>(sm.block)];
            Slot s;
            s.word = sm.word;
            s.shift = sm.shift;
            s.mask = sm.mask;
            s.len = b.len;
            s.range = b.range;
            s.cellBase = static_cast<int>(cells_.size());
            s.occBase = static_cast<int>(occAt_.size());
            s.vertical = b.vertical ? 1 : 0;
            s.lineBase = b.vertical ? b.line * m.h : b.line * m.w;
            s.lineLen = b.range + b.len;
            s.lineMask = s.lineLen >= 64 ? ~uint64_t{0} : (uint64_t{1} << s.lineLen) - 1;
            s.runs = s.lineLen <= 8 ? RunTable(s.lineLen, b.len).data() : nullptr;
            // Key steps of the block's moves, as ExpandSmall writes them: with
            // m moves down, move t changes the key by step[range + t - m] units.
            s.stepBase = static_cast<int>(steps_.size());
            for (int u = -b.range; u < b.range; ++u)
                steps_.push_back(static_cast<uint64_t>(static_cast<int64_t>(u < 0 ? u : u + 1))
                                 << sm.shift);
            for (int j = 0; j < b.range + b.len; ++j)
                cells_.push_back(static_cast<uint16_t>(m.Cell(b, j)));
            for (int o = 0; o <= b.range; ++o) {
                Occ occ{};
                uint64_t occT = 0;
                for (int k = 0; k < b.len; ++k) {
                    Set(occ, m.Cell(b, o + k));
                    if constexpr (OW == 1) occT |= uint64_t{1} << TCell(m, b, o + k);
                }
                occAt_.push_back(occ);
                occAtT_.push_back(occT);
            }
            slots_.push_back(s);
            start_.v[static_cast<size_t>(s.word)] |= static_cast<uint64_t>(b.start) << s.shift;
            maxMoves += static_cast<size_t>(b.range);
            maxRange = std::max(maxRange, b.range);
        }
        // Positions are expanded in groups of up to 16, fewer on large boards;
        // the small-board expansion writes up to 4 keys past its moves.
        maxMoves = std::max<size_t>(maxMoves, 1);
        group_ = std::clamp<size_t>(4096 / maxMoves, 1, kMaxGroup);
        next_.resize(maxMoves * group_ + static_cast<size_t>(std::max(maxRange, 4)) + 1);
        homes_.resize(next_.size());
        targetSlot_ = m.targetSlot;
        goal_ = m.goal;
        short_ = maxRange <= 4;
        steps_.resize(steps_.size() + 4, 0);  // unrolled writes read up to 4 past a slice
        targetWord_ = 0;
        targetShift_ = 0;
        if (targetSlot_ >= 0) {
            targetWord_ = static_cast<size_t>(slots_[static_cast<size_t>(targetSlot_)].word);
            targetShift_ = slots_[static_cast<size_t>(targetSlot_)].shift;
        }
        // Small boards: the cells the target passes on its way from each offset
        // to the goal (Solve's look-ahead).
        if (OW == 1 && targetSlot_ >= 0 && goal_ >= 0) {
            const BlockModel& t = m.blocks[0];
            for (int o = 0; o <= t.range; ++o) {
                uint64_t path = 0;
                for (int c = std::min(o, goal_); c < std::max(o, goal_) + t.len; ++c)
                    if (c < o || c >= o + t.len) path |= uint64_t{1} << (m.Cell(t, c) & 63);
                pathToExit_.push_back(path);
            }
        }

        // Which slot a key bit belongs to, to tell from a parent and a child
        // key which block moved.
        slotOfBit_.assign(static_cast<size_t>(KW) * 64, 0);
        for (int si = 0; si < nslots_; ++si) {
            const Slot& sl = slots_[static_cast<size_t>(si)];
            for (int b = 0; b < static_cast<int>(std::bit_width(sl.mask)); ++b)
                slotOfBit_[static_cast<size_t>(sl.word * 64 + sl.shift + b)] =
                    static_cast<uint16_t>(si);
        }
        startOcc_ = {fixed_[0], fixedT_};
        if constexpr (OW == 1) {
            for (int si = 0; si < nslots_; ++si) {
                const Slot& sl = slots_[static_cast<size_t>(si)];
                const size_t o = static_cast<size_t>(sl.occBase + Field(start_, si));
                startOcc_[0] |= occAt_[o][0];
                startOcc_[1] |= occAtT_[o];
            }
        }
    }

    SolveResult Solve(const SolveOptions& options) override {
        const Model& m = *model_;
        SolveResult r;
        r.visited = 1;
        if (m.startWon) {
            r.status = SolveStatus::Solved;
            r.moves = 0;
            return r;
        }
        if (m.goal < 0) {
            r.status = SolveStatus::Unsolvable;
            return r;
        }
        solveTable_.Clear();
        states_.clear();
        parents_.clear();
        last_.clear();
        occ_.clear();
        solveTable_.Insert(solveTable_.Home(start_), start_, 0);
        states_.push_back(start_);
        parents_.push_back(UINT32_MAX);
        last_.push_back(kNoSlot);
        if constexpr (OW == 1) occ_.push_back(startOcc_);

        const uint64_t limit = std::max<uint64_t>(options.maxStates, 1);
        K goalKey{};
        uint32_t goalParent = 0;
        bool found = false;
        bool limited = false;
        int depth = 0;
        int moves = 0;
        size_t begin = 0, end = 1;
        uint64_t expanded = 0;
        K* next = next_.data();
        size_t* homes = homes_.data();
        size_t ends[kMaxGroup];  // end of each position's moves in next
        // Small boards look one move ahead: a position whose target has a free
        // run to the exit is won by one more move, so the first such position
        // stored (breadth-first, so at the least depth) ends the search. Other
        // boards stop at the first won position generated.
        auto winsNext = [&](uint32_t i, int d) {
            if constexpr (OW == 1) {
                const int t = Field(states_[i], targetSlot_);
                if (occ_[i][0] & pathToExit_[static_cast<size_t>(t)]) return false;
                goalKey = states_[i];
                goalKey.v[targetWord_] += static_cast<uint64_t>(static_cast<int64_t>(goal_ - t))
                                          << targetShift_;
                goalParent = i;
                moves = d + 1;
                return true;
            } else {
                (void)i;
                (void)d;
                return false;
            }
        };
        found = winsNext(0, 0);
        while (begin < end && !found && !limited) {
            // The layer in groups: all moves of a group are generated and their
            // table slots prefetched before any is inserted.
            for (size_t g = begin; g < end && !found; g += group_) {
                const size_t gend = std::min(end, g + group_);
                size_t n = 0;
                for (size_t i = g; i < gend && !found; ++i) {
                    int win = -1;
                    const size_t k =
                        static_cast<size_t>(Expand<OW != 1>(i, states_, last_[i], next + n, &win));
                    ++expanded;
                    if (win >= 0) {
                        goalKey = next[n + static_cast<size_t>(win)];
                        goalParent = static_cast<uint32_t>(i);
                        moves = depth + 1;
                        found = true;
                    }
                    n += k;
                    ends[i - g] = n;
                }
                if (found) break;
                if (solveTable_.NeedsRoom(n)) solveTable_.Rebuild(states_, n);
                for (size_t j = 0; j < n; ++j) {
                    homes[j] = solveTable_.Home(next[j]);
                    solveTable_.Prefetch(homes[j]);
                }
                for (size_t i = g, j = 0; i < gend && !found; ++i) {
                    for (; j < ends[i - g]; ++j) {
                        if (solveTable_.Insert(homes[j], next[j], 0)) {
                            Add(states_, last_, static_cast<uint32_t>(i), next[j]);
                            parents_.push_back(static_cast<uint32_t>(i));
                            if (winsNext(static_cast<uint32_t>(states_.size() - 1), depth + 1)) {
                                found = true;
                                break;
                            }
                        }
                    }
                }
                if (states_.size() >= limit && !found) {
                    limited = true;
                    break;
                }
            }
            if (!found) {
                begin = end;
                end = states_.size();
                ++depth;
            }
        }
        r.expanded = expanded;
        r.visited = states_.size();
        if (!found) {
            r.status = limited ? SolveStatus::LimitReached : SolveStatus::Unsolvable;
            return r;
        }
        r.status = SolveStatus::Solved;
        r.moves = moves;
        if (options.wantPath) {
            std::vector<K> chain{goalKey};
            for (uint32_t i = goalParent; i != UINT32_MAX; i = parents_[i])
                chain.push_back(states_[i]);
            std::reverse(chain.begin(), chain.end());
            for (size_t i = 1; i < chain.size(); ++i)
                r.path.push_back(Diff(chain[i - 1], chain[i]));
        }
        return r;
    }

    bool Explore(uint64_t maxStates) override {
        const Model& m = *model_;
        constexpr uint32_t kUnset = UINT32_MAX;
        exploreTable_.Clear();
        states_.clear();
        last_.clear();
        occ_.clear();
        dist.clear();
        exploreTable_.Insert(exploreTable_.Home(start_), start_, kUnset);
        states_.push_back(start_);
        last_.push_back(kNoSlot);
        if constexpr (OW == 1) occ_.push_back(startOcc_);
        const uint64_t limit = std::max<uint64_t>(maxStates, 1);
        K* next = next_.data();
        size_t* homes = homes_.data();
        size_t ends[kMaxGroup];
        // Every position reachable from the start; the table's value is the
        // distance to a win, unset for now.
        for (size_t g = 0, gend; g < states_.size(); g = gend) {
            gend = std::min(states_.size(), g + group_);
            size_t n = 0;
            for (size_t i = g; i < gend; ++i) {
                n += static_cast<size_t>(Expand<false>(i, states_, last_[i], next + n, nullptr));
                ends[i - g] = n;
            }
            if (exploreTable_.NeedsRoom(n)) exploreTable_.Rebuild(states_, n, kUnset);
            for (size_t j = 0; j < n; ++j) {
                homes[j] = exploreTable_.Home(next[j]);
                exploreTable_.Prefetch(homes[j]);
            }
            for (size_t i = g, j = 0; i < gend; ++i)
                for (; j < ends[i - g]; ++j)
                    if (exploreTable_.Insert(homes[j], next[j], kUnset))
                        Add(states_, last_, static_cast<uint32_t>(i), next[j]);
            if (states_.size() > limit) {
                states_.clear();
                return false;
            }
        }
        // Distances to a win: breadth-first from every won position at once,
        // through the table's values.
        queue_.clear();
        queueLast_.clear();
        std::swap(occ_, queueOcc_);
        occ_.clear();
        if (m.goal >= 0) {
            for (size_t i = 0; i < states_.size(); ++i) {
                const K& key = states_[i];
                const bool won = m.targetSlot < 0 ? m.startWon : Field(key, m.targetSlot) == m.goal;
                if (won) {
                    *exploreTable_.Value(exploreTable_.Home(key), key) = 0;
                    queue_.push_back(key);
                    queueLast_.push_back(kNoSlot);
                    if constexpr (OW == 1) occ_.push_back(queueOcc_[i]);
                }
            }
        }
        size_t layerEnd = queue_.size();
        uint32_t d = 1;
        for (size_t g = 0, gend; g < queue_.size(); g = gend) {
            if (g == layerEnd) {
                layerEnd = queue_.size();
                ++d;
            }
            gend = std::min(layerEnd, g + group_);  // a group never spans two layers
            size_t n = 0;
            for (size_t i = g; i < gend; ++i) {
                n +=
                    static_cast<size_t>(Expand<false>(i, queue_, queueLast_[i], next + n, nullptr));
                ends[i - g] = n;
            }
            for (size_t j = 0; j < n; ++j) {
                homes[j] = exploreTable_.Home(next[j]);
                exploreTable_.Prefetch(homes[j]);
            }
            for (size_t i = g, j = 0; i < gend; ++i) {
                for (; j < ends[i - g]; ++j) {
                    uint32_t* v = exploreTable_.Value(homes[j], next[j]);
                    if (*v == kUnset) {
                        *v = d;
                        Add(queue_, queueLast_, static_cast<uint32_t>(i), next[j]);
                    }
                }
            }
        }
        dist.resize(states_.size());
        constexpr size_t kAhead = 16;
        for (size_t i = 0; i < states_.size(); ++i) {
            if (i + kAhead < states_.size())
                exploreTable_.Prefetch(exploreTable_.Home(states_[i + kAhead]));
            const uint32_t v = *exploreTable_.Value(exploreTable_.Home(states_[i]), states_[i]);
            dist[i] = v == kUnset ? -1 : static_cast<int32_t>(v);
        }
        return true;
    }

    size_t Count() const override { return states_.size(); }

    void Offsets(size_t i, std::vector<int>& out) const override {
        out.resize(static_cast<size_t>(nslots_));
        for (int s = 0; s < nslots_; ++s) out[static_cast<size_t>(s)] = Field(states_[i], s);
    }

private:
    struct Slot {
        int word;
        int shift;
        uint64_t mask;
        int len;
        int range;
        int cellBase;
        int occBase;
        int vertical;          // 1 for a vertical block
        int lineBase;          // first bit of its line in the row-major or column-major bitboard
        int stepBase;          // its key steps in steps_
        const uint16_t* runs;  // lines of at most 8 cells: moves by offset and line cells
        int lineLen;
        uint64_t lineMask;
    };

    // For lines of n <= 8 cells and blocks of length len: by (offset << n |
    // cells of the line), the number of moves down (low byte) and in all (high
    // byte). The block's own cells are among the line's cells.
    static const std::vector<uint16_t>& RunTable(int n, int len) {
        static const auto tables = [] {
            std::array<std::array<std::vector<uint16_t>, 2>, 9> t;
            for (int n = 1; n <= 8; ++n) {
                for (int len = 2; len <= 3; ++len) {
                    if (len > n) continue;
                    std::vector<uint16_t>& v =
                        t[static_cast<size_t>(n)][static_cast<size_t>(len - 2)];
                    v.assign(static_cast<size_t>(n - len + 1) << n, 0);
                    for (int o = 0; o <= n - len; ++o) {
                        for (int cells = 0; cells < (1 << n); ++cells) {
                            int lo = o, hi = o;
                            while (lo > 0 && !((cells >> (lo - 1)) & 1)) --lo;
                            while (hi < n - len && !((cells >> (hi + len)) & 1)) ++hi;
                            v[(static_cast<size_t>(o) << n) | static_cast<size_t>(cells)] =
                                static_cast<uint16_t>((o - lo) | (hi - lo) << 8);
                        }
                    }
                }
            }
            return t;
        }();
        return tables[static_cast<size_t>(n)][static_cast<size_t>(len - 2)];
    }

    // Cell index in the column-major bitboard of a small board.
    static int TCell(const Model& m, const BlockModel& b, int j) {
        return b.vertical ? b.line * m.h + j : j * m.h + b.line;
    }
    static void Set(Occ& occ, int cell) {
        occ[static_cast<size_t>(cell >> 6)] |= uint64_t{1} << (cell & 63);
    }
    static bool Test(const Occ& occ, int cell) {
        return (occ[static_cast<size_t>(cell >> 6)] >> (cell & 63)) & 1;
    }

    int Field(const K& key, int s) const {
        const Slot& sl = slots_[static_cast<size_t>(s)];
        return static_cast<int>((key.v[static_cast<size_t>(sl.word)] >> sl.shift) & sl.mask);
    }

    SolverMove Diff(const K& a, const K& b) const {
        for (int s = 0; s < nslots_; ++s) {
            const int from = Field(a, s), to = Field(b, s);
            if (from == to) continue;
            const SlotModel& sm = model_->slots[static_cast<size_t>(s)];
            const BlockModel& bm = model_->blocks[static_cast<size_t>(sm.block)];
            SolverMove mv;
            mv.block = sm.block;
            mv.fromX = bm.vertical ? bm.line : from;
            mv.fromY = bm.vertical ? from : bm.line;
            mv.toX = bm.vertical ? bm.line : to;
            mv.toY = bm.vertical ? to : bm.line;
            return mv;
        }
        return {};
    }

    // Appends position `next`, one move from position `from` of `keys`, with
    // the slot that moved and, on a small board, its bitboards: the parent's
    // with the moved block's cells taken off at the old offset and put on at
    // the new one.
    void Add(std::vector<K>& keys, std::vector<uint16_t>& last, uint32_t from, const K& next) {
        const K& parent = keys[from];
        size_t w = 0;
        while (parent.v[w] == next.v[w]) ++w;
        const int s =
            slotOfBit_[w * 64 + static_cast<size_t>(__builtin_ctzll(parent.v[w] ^ next.v[w]))];
        if constexpr (OW == 1) {
            const Slot& sl = slots_[static_cast<size_t>(s)];
            const size_t a = static_cast<size_t>(sl.occBase + Field(parent, s));
            const size_t b = static_cast<size_t>(sl.occBase + Field(next, s));
            const std::array<uint64_t, 2>& po = occ_[from];
            occ_.push_back({po[0] ^ occAt_[a][0] ^ occAt_[b][0], po[1] ^ occAtT_[a] ^ occAtT_[b]});
        }
        keys.push_back(next);
        last.push_back(static_cast<uint16_t>(s));
    }

    // Writes every position one move away from position i of keys into out;
    // returns how many. Moves of slot `skip`, the block that made this
    // position, are left out: in a breadth-first order they only lead to
    // positions one move from this position's parent, all of them seen. With
    // kWin, *win becomes the index of the move that wins, if there is one.
    template <bool kWin>
    int Expand(size_t i, const std::vector<K>& keys, uint16_t skip, K* out, int* win) const {
        if constexpr (OW == 1) {
            return ExpandSmall<kWin>(keys[i], occ_[i], skip, out, win);
        } else {
            return ExpandLarge<kWin>(keys[i], skip, out, win);
        }
    }

    // Boards of at most 64 cells: a row-major and a column-major bitboard, so
    // that every block's line is a run of bits and the free cells on either side
    // of the block come from one bit scan each. Then the block's moves are
    // written without a branch on the board: `range` keys, of which the first
    // hi - lo are the moves and the rest is overwritten by the next block.
    template <bool kWin>
    int ExpandSmall(const K& position, const std::array<uint64_t, 2>& bitboards, uint16_t skip,
                    K* out, int* win) const {
        // Local copies: out may alias nothing here, but the compiler cannot know.
        const K key = position;
        const uint64_t occ[2] = {bitboards[0], bitboards[1]};
        const uint64_t* steps = steps_.data();
        const Slot* slots = slots_.data();
        const int n = nslots_;
        int count = 0;
        for (int s = 0; s < n; ++s) {
            if (s == skip) continue;
            const Slot& sl = slots[s];
            const int o =
                static_cast<int>((key.v[static_cast<size_t>(sl.word)] >> sl.shift) & sl.mask);
            const uint64_t line = occ[sl.vertical] >> sl.lineBase;
            int down, total;  // moves towards offset 0, and all moves
            if (sl.runs) {
                // Lines of at most 8 cells: the moves from a table by the
                // block's offset and the line's cells.
                const uint16_t e =
                    sl.runs[(static_cast<size_t>(o) << sl.lineLen) | (line & sl.lineMask)];
                down = e & 0xFF;
                total = e >> 8;
            } else {
                // Lowest offset: just past the highest taken cell below the
                // block (bit_width of the cells below, kept off zero by a guard
                // bit); highest: the free cells above it, up to the edge.
                const uint64_t below = line & ((uint64_t{1} << o) - 1);
                const int lo = 63 - __builtin_clzll((below << 1) | 1);
                const uint64_t above =
                    ((line >> (o + sl.len - 1)) >> 1) | (uint64_t{1} << (sl.range - o));
                down = o - lo;
                total = down + __builtin_ctzll(above);
            }
            const int lo = o - down, hi = lo + total;
            // Moves t = 0 .. down - 1 go down to offsets lo .. o - 1, the next
            // ones up to o + 1 .. hi: one slice of the block's key steps.
            const size_t word = static_cast<size_t>(sl.word);
            const uint64_t* step = steps + sl.stepBase + sl.range - down;
            K* dst = out + count;
            if constexpr (KW == 1) {
                if (short_) {
                    // Lines of at most 6 cells: always four, unrolled.
                    dst[0].v[0] = key.v[0] + step[0];
                    dst[1].v[0] = key.v[0] + step[1];
                    dst[2].v[0] = key.v[0] + step[2];
                    dst[3].v[0] = key.v[0] + step[3];
                } else {
                    for (int t = 0; t < sl.range; ++t) dst[t].v[0] = key.v[0] + step[t];
                }
            } else {
                for (int t = 0; t < sl.range; ++t) {
                    dst[t] = key;
                    dst[t].v[word] = key.v[word] + step[t];
                }
            }
            if constexpr (kWin) {
                if (s == targetSlot_ && lo <= goal_ && goal_ <= hi)
                    *win = count + goal_ - lo - (goal_ > o ? 1 : 0);
            }
            count += total;
        }
        return count;
    }

    // Larger boards: cell by cell along the block's line.
    template <bool kWin>
    int ExpandLarge(const K& key, uint16_t skip, K* out, int* win) const {
        int off[kMaxSlots];
        Occ occ = fixed_;
        const Slot* slots = slots_.data();
        const int n = nslots_;
        for (int s = 0; s < n; ++s) {
            const Slot& sl = slots[s];
            const int o =
                static_cast<int>((key.v[static_cast<size_t>(sl.word)] >> sl.shift) & sl.mask);
            off[s] = o;
            const Occ& cells = occAt_[static_cast<size_t>(sl.occBase + o)];
            for (size_t w = 0; w < OW; ++w) occ[w] |= cells[w];
        }
        int count = 0;
        for (int s = 0; s < n; ++s) {
            if (s == skip) continue;
            const Slot& sl = slots[s];
            const uint16_t* c = cells_.data() + sl.cellBase;
            const int o = off[s];
            const size_t word = static_cast<size_t>(sl.word);
            const uint64_t unit = uint64_t{1} << sl.shift;
            const bool target = kWin && s == targetSlot_;
            uint64_t v = key.v[word];
            for (int j = o - 1; j >= 0 && !Test(occ, c[j]); --j) {
                v -= unit;
                if (target && j == goal_) *win = count;
                out[count] = key;
                out[count++].v[word] = v;
            }
            v = key.v[word];
            const int last = sl.range + sl.len;
            for (int j = o + sl.len; j < last && !Test(occ, c[j]); ++j) {
                v += unit;
                if (target && j - sl.len + 1 == goal_) *win = count;
                out[count] = key;
                out[count++].v[word] = v;
            }
        }
        return count;
    }

    const Model* model_ = nullptr;
    int nslots_ = 0;
    int targetSlot_ = -1;
    int goal_ = -1;
    std::vector<Slot> slots_;
    std::vector<uint16_t> cells_;
    std::vector<Occ> occAt_;
    std::vector<uint64_t> occAtT_;
    std::vector<uint64_t> steps_;
    std::vector<uint64_t> pathToExit_;  // by target offset, on small boards
    bool short_ = false;                // no block has more than 4 moves
    size_t targetWord_ = 0;
    int targetShift_ = 0;
    Occ fixed_{};
    uint64_t fixedT_ = 0;
    K start_{};
    KeyTable<KW, false> solveTable_;
    KeyTable<KW, true> exploreTable_;
    std::vector<K> states_;
    std::vector<uint32_t> parents_;
    std::vector<uint16_t> last_;  // the slot whose move made each position
    std::vector<K> queue_;
    std::vector<uint16_t> queueLast_;
    std::vector<std::array<uint64_t, 2>>
        occ_;  // small boards: bitboards of each position of states_ or queue_
    std::vector<std::array<uint64_t, 2>> queueOcc_;
    std::array<uint64_t, 2> startOcc_{};
    std::vector<uint16_t> slotOfBit_;
    size_t group_ = 1;
    std::vector<K> next_;  // moves of a group of positions
    std::vector<size_t> homes_;
};

int KeyWordsIndex(int kw) {
    return kw == 1 ? 0 : kw == 2 ? 1 : kw == 4 ? 2 : kw == 8 ? 3 : 4;
}

template <int OW>
std::unique_ptr<EngineBase> MakeEngine(int kw) {
    switch (kw) {
        case 1:
            return std::make_unique<Engine<1, OW>>();
        case 2:
            return std::make_unique<Engine<2, OW>>();
        case 4:
            return std::make_unique<Engine<4, OW>>();
        case 8:
            return std::make_unique<Engine<8, OW>>();
        default:
            return std::make_unique<Engine<16, OW>>();
    }
}

}  // namespace

// ---------------------------------------------------------------------------

SolverLevel SolverLevel::FromJson(const nlohmann::json& record) {
    SolverLevel level;
    level.w = ReadInt(record, "w");
    level.h = ReadInt(record, "h");
    if (const Json* e = Member(record, "e")) {
        level.exitX = ReadFloat(*e, "x");
        level.exitY = ReadFloat(*e, "y");
    }
    if (const Json* b = Member(record, "b"); b && b->is_array()) {
        for (const Json& block : *b) {
            level.blocks.push_back({ReadInt(block, "x"), ReadInt(block, "y"), ReadInt(block, "w"),
                                    ReadInt(block, "h")});
        }
    }
    return level;
}

bool SolverLevel::Parse(std::string_view text, SolverLevel& out) {
    Json record = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (record.is_discarded()) {
        out = SolverLevel{};
        return false;
    }
    out = FromJson(record);
    return true;
}

std::string SolverLevel::ToJson() const {
    std::string out = "{\"b\":[";
    char buf[96];
    for (size_t i = 0; i < blocks.size(); ++i) {
        const SolverBlock& b = blocks[i];
        std::snprintf(buf, sizeof buf, "%s{\"x\":%d,\"y\":%d,\"w\":%d,\"h\":%d}", i ? "," : "", b.x,
                      b.y, b.w, b.h);
        out += buf;
    }
    out += "],\"e\":{\"x\":";
    AppendNumber(out, exitX);
    out += ",\"y\":";
    AppendNumber(out, exitY);
    std::snprintf(buf, sizeof buf, "},\"w\":%d,\"h\":%d}", w, h);
    out += buf;
    return out;
}

int BlockType(const SolverLevel& level, size_t index) {
    const SolverBlock& b = level.blocks[index];
    return BlockTypeOf(b.w, b.h, static_cast<int>(index));
}

const char* ToString(SolveStatus status) {
    switch (status) {
        case SolveStatus::Solved:
            return "Solved";
        case SolveStatus::Unsolvable:
            return "Unsolvable";
        case SolveStatus::NoTarget:
            return "NoTarget";
        case SolveStatus::Invalid:
            return "Invalid";
        case SolveStatus::TooLarge:
            return "TooLarge";
        case SolveStatus::LimitReached:
            return "LimitReached";
    }
    return "?";
}

struct SlideSolver::Impl {
    std::unique_ptr<EngineBase> engines[5][2];
    EngineBase* explored = nullptr;
    Model model;
    Model exploredModel;
    SolverLevel exploredLevel;
    int maxDistance = -1;

    EngineBase& Engine(const Model& m) {
        auto& slot = engines[KeyWordsIndex(m.keyWords)][m.occWords == 1 ? 0 : 1];
        if (!slot) slot = m.occWords == 1 ? MakeEngine<1>(m.keyWords) : MakeEngine<8>(m.keyWords);
        return *slot;
    }
};

SlideSolver::SlideSolver() : impl(std::make_unique<Impl>()) {}
SlideSolver::~SlideSolver() = default;

SolveResult SlideSolver::Solve(const SolverLevel& level, const SolveOptions& options) {
    impl->explored = nullptr;
    SolveResult r;
    r.status = Compile(level, impl->model);
    if (r.status != SolveStatus::Solved) return r;
    EngineBase& engine = impl->Engine(impl->model);
    engine.Load(impl->model);
    return engine.Solve(options);
}

bool SlideSolver::Explore(const SolverLevel& level, uint64_t maxStates) {
    impl->explored = nullptr;
    impl->maxDistance = -1;
    if (Compile(level, impl->exploredModel) != SolveStatus::Solved) return false;
    EngineBase& engine = impl->Engine(impl->exploredModel);
    engine.Load(impl->exploredModel);
    if (!engine.Explore(maxStates)) return false;
    impl->explored = &engine;
    impl->exploredLevel = level;
    for (int32_t d : engine.dist)
        impl->maxDistance = std::max(impl->maxDistance, static_cast<int>(d));
    return true;
}

size_t SlideSolver::ExploredCount() const {
    return impl->explored ? impl->explored->Count() : 0;
}

int SlideSolver::ExploredDistance(size_t i) const {
    return impl->explored->dist[i];
}

int SlideSolver::ExploredMaxDistance() const {
    return impl->maxDistance;
}

SolverLevel SlideSolver::ExploredLevel(size_t i) const {
    SolverLevel level = impl->exploredLevel;
    std::vector<int> offsets;
    impl->explored->Offsets(i, offsets);
    const Model& m = impl->exploredModel;
    for (size_t s = 0; s < m.slots.size(); ++s) {
        const size_t b = static_cast<size_t>(m.slots[s].block);
        (m.blocks[b].vertical ? level.blocks[b].y : level.blocks[b].x) = offsets[s];
    }
    return level;
}

SolveResult Solve(const SolverLevel& level, const SolveOptions& options) {
    SlideSolver solver;
    return solver.Solve(level, options);
}

SolverLevel WithoutBlock(const SolverLevel& level, size_t index) {
    SolverLevel out = level;
    if (index < out.blocks.size())
        out.blocks.erase(out.blocks.begin() + static_cast<std::ptrdiff_t>(index));
    return out;
}

std::vector<size_t> IdleBlocks(const SolverLevel& level, int moves, SlideSolver& solver) {
    std::vector<size_t> idle;
    SolveOptions options;
    options.wantPath = false;
    for (size_t i = 1; i < level.blocks.size(); ++i) {
        const SolveResult r = solver.Solve(WithoutBlock(level, i), options);
        if (r.solved() && r.moves >= moves) idle.push_back(i);
    }
    return idle;
}

std::string CanonicalBoard(const SolverLevel& level) {
    auto describe = [&](bool flip) {
        auto row = [&](int y, int h) { return flip ? level.h - y - h : y; };
        std::string out = std::to_string(level.w) + "x" + std::to_string(level.h) + " e";
        AppendNumber(out, level.exitX);
        out += ',';
        AppendNumber(out, flip ? static_cast<float>(level.h - 1) - level.exitY : level.exitY);
        std::vector<std::tuple<int, int, int, int>> rest;
        for (size_t i = 0; i < level.blocks.size(); ++i) {
            const SolverBlock& b = level.blocks[i];
            auto t = std::make_tuple(b.x, row(b.y, b.h), b.w, b.h);
            if (i == 0) {
                out += " t" + std::to_string(std::get<0>(t)) + "," +
                       std::to_string(std::get<1>(t)) + "," + std::to_string(b.w) + "," +
                       std::to_string(b.h);
            } else {
                rest.push_back(t);
            }
        }
        std::sort(rest.begin(), rest.end());
        for (const auto& [x, y, w, h] : rest) {
            out += " " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) +
                   "," + std::to_string(h);
        }
        return out;
    };
    return std::min(describe(false), describe(true));
}

}  // namespace Velkor_slidebox
