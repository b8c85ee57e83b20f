// Who hears a trigger or collision message: the collider's own object and,
// when it differs, its rigid body's object. Shared by the 3D and 2D worlds.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"

namespace platform::physics_detail {

inline std::vector<Ref<GameObject>> Receivers(GameObject* colliderObject, GameObject* bodyObject) {
    std::vector<Ref<GameObject>> out{Ref<GameObject>(colliderObject)};
    if (bodyObject && bodyObject != colliderObject) out.emplace_back(bodyObject);
    return out;
}

// Calls `call` on each behaviour of the active targets whose type overrides
// the handler `hears` (a PhaseBits message bit), over a snapshot so that a
// handler may add or destroy components; stops when `call` returns false.
template <class F>
void ForEachBehaviour(const std::vector<Ref<GameObject>>& targets, uint32_t hears, F&& call) {
    for (const Ref<GameObject>& go : targets) {
        if (!go || !go->activeInHierarchy()) continue;
        std::vector<Ref<Behaviour>> behaviours;
        for (const auto& comp : go->components())
            if (comp->overrides() & hears)
                if (auto* b = ComponentCast<Behaviour>(comp.get())) behaviours.emplace_back(b);
        for (const Ref<Behaviour>& b : behaviours)
            if (b && !call(b.get())) return;
    }
}

}  // namespace platform::physics_detail
