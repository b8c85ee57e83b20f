/*
 * Gives C++ types small numbers and keeps, per number, a row of learnt cast results. IndexOf
 * numbers types and RowOf creates rows under one shared mutex, while Learn writes single atomic
 * entries without it. A row's pointer is published atomically, so a caller that finds the row
 * takes no lock.
 */
#include "platform/core/TypeIndex.h"

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace platform::type_detail {
namespace {

CastRow unknownRow[kMaxTypes];

struct Table {
    std::mutex lock;
    std::unordered_map<std::type_index, uint32_t> indices;
    std::atomic<CastRow*> rows[kMaxTypes] = {};
    std::unique_ptr<CastRow[]> owned[kMaxTypes];
};

Table& T() {
    static Table t;
    return t;
}

}  // namespace

uint32_t IndexOf(const std::type_info& type) {
    Table& t = T();
    std::lock_guard<std::mutex> g(t.lock);
    auto [it, added] = t.indices.emplace(type, 0u);
    if (added) {
        const size_t next = t.indices.size();  // 1-based: 0 stays "no index"
        it->second = next < kMaxTypes ? static_cast<uint32_t>(next) : 0u;
    }
    return it->second;
}

CastRow* RowOf(uint32_t i) {
    if (i == 0 || i >= kMaxTypes) return unknownRow;
    Table& t = T();
    if (CastRow* r = t.rows[i].load(std::memory_order_acquire)) return r;
    std::lock_guard<std::mutex> g(t.lock);
    // Another thread may have made the row while this one waited for the lock; replacing it would
    // free memory already handed out.
    if (CastRow* r = t.rows[i].load(std::memory_order_relaxed)) return r;
    // Value-initialised atomics hold 0: every entry starts unknown.
    static_assert(kUnknown == 0);
    t.owned[i] = std::make_unique<CastRow[]>(kMaxTypes);
    t.rows[i].store(t.owned[i].get(), std::memory_order_release);
    return t.owned[i].get();
}

void Learn(CastRow* row, uint32_t want, bool success, std::ptrdiff_t offset) {
    if (!row || row == unknownRow || want == 0 || want >= kMaxTypes) return;
    // Offsets are a few hundred bytes at most; one out of range is simply not kept.
    if (success && (offset <= -kBias + 2 || offset >= kBias)) return;
    // An offset of 16 is stored as 1048576 + 16 = 1048592; the range check above keeps stored
    // offsets clear of kUnknown and kNotA.
    row[want].store(success ? kBias + static_cast<int32_t>(offset) : kNotA, std::memory_order_relaxed);
}

}  // namespace platform::type_detail
