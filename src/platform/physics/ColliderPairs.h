// Engine side: the pair keys and layer-mask test that the 3D and 2D worlds,
// their queries and the wheels' ray caster share.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <utility>

#include "platform/core/Object.h"

namespace platform::physics_detail {

// Key of an unordered pair of objects: the lower instance id in the high half.
inline uint64_t PairKey(const Object* a, const Object* b) {
    uint32_t ia = static_cast<uint32_t>(a->GetInstanceID()), ib = static_cast<uint32_t>(b->GetInstanceID());
    if (ia > ib) std::swap(ia, ib);
    return (static_cast<uint64_t>(ia) << 32) | ib;
}

// Drops every key of `keys` that names `o`.
inline void ErasePairsOf(std::unordered_set<uint64_t>& keys, const Object* o) {
    if (keys.empty()) return;
    const uint32_t id = static_cast<uint32_t>(o->GetInstanceID());
    for (auto it = keys.begin(); it != keys.end();)
        it = ((*it >> 32) == id || (*it & 0xffffffffu) == id) ? keys.erase(it) : std::next(it);
}

// Whether layer `layer` is one of the layers of `mask`.
inline bool InLayerMask(int layer, int mask) {
    return (static_cast<uint32_t>(mask) >> (layer & 31)) & 1u;
}

}  // namespace platform::physics_detail
