// The levels the build has, for the benchmarks that go through all of them:
// the build index of every mode's missions and of the modes with a scene of
// their own, and what a loaded level draws.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Renderer.h"
#include "store/GameModes.h"

namespace carpark::bench {

inline std::vector<int> BuiltLevels() {
    std::vector<int> out;
    for (const platform::BuildEntry& e : platform::SceneManager::BuildTable())
        for (const ModeRow& row : GameModes::All())
            if (row.HoldsBuildIndex(e.buildIndex) || row.scene == e.buildIndex) {
                out.push_back(e.buildIndex);
                break;
            }
    std::sort(out.begin(), out.end());
    return out;
}

// Renderers of the loaded scenes that are switched on: the level, its
// environment and the car.
inline int RenderersShown() {
    int n = 0;
    for (platform::Renderer* r : platform::GameObject::FindObjectsOfType<platform::Renderer>())
        n += r->enabled() && r->gameObject()->activeInHierarchy();
    return n;
}

}  // namespace carpark::bench
