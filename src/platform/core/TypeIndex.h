// Small numbers for C++ types, and per component type a row saying what a
// pointer to it can be cast to. A row entry is learnt once, with
// dynamic_cast, the first time a component of that type is asked for a
// target type; after that a lookup by type is one table read instead of a
// walk of the class hierarchy (which compares type names between libraries).
//
// Rows are never freed or moved and their entries are atomic, so lookups
// need no lock; learning takes one.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace platform {

namespace type_detail {

// Types beyond this many get index 0: no row, and lookups fall back to dynamic_cast.
inline constexpr uint32_t kMaxTypes = 1024;
// Row entries: 0 not learnt yet, 1 not of that type, else kBias + byte offset
// from the component to the target sub-object.
inline constexpr int32_t kUnknown = 0;
inline constexpr int32_t kNotA = 1;
inline constexpr int32_t kBias = 1 << 20;

using CastRow = std::atomic<int32_t>;

// The index of `t` (1..kMaxTypes-1), or 0 once the table is full.
uint32_t IndexOf(const std::type_info& t);
// The row of the component type with index `i` (made on first use); for 0 a
// row that stays unknown, so that lookups fall back to dynamic_cast.
CastRow* RowOf(uint32_t i);
// Records what a cast from a component with row `row` to the type with index
// `want` gives: `offset` bytes when it succeeds.
void Learn(CastRow* row, uint32_t want, bool success, std::ptrdiff_t offset);

}  // namespace type_detail

namespace type_detail {
template <class T>
struct IndexHolder {
    // Read before its initialiser ran (from another static initialiser) it is
    // 0, which lookups treat as "no row": they fall back to dynamic_cast.
    static inline const uint32_t index = IndexOf(typeid(T));
};
}  // namespace type_detail

// The process-wide index of T, the same in every library.
template <class T>
inline uint32_t TypeIndexOf() {
    return type_detail::IndexHolder<T>::index;
}

}  // namespace platform
