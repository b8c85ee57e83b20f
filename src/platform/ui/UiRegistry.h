// The UI layer's own registries: what is enabled right now, kept in lists so
// that per-frame work needs no scene search. Cleared by Engine::Reset.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class BaseRaycaster;
class Canvas;
class EventSystem;
class GameObject;
class RectTransform;
class Selectable;

struct UiRegistry {
    static inline std::vector<Canvas*> canvases;
    static inline std::vector<BaseRaycaster*> raycasters;
    static inline std::vector<Selectable*> selectables;
    static inline std::vector<EventSystem*> eventSystems;
    // Whether the next input phase lays out every tree (see Canvas::UpdateCanvases),
    // and the hierarchy version the last layout saw.
    static inline bool layoutDirty = true;
    static inline uint64_t laidOutHierarchy = ~0ull;

    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }

    // True when `a` comes before `b` in a depth-first walk of the hierarchy.
    static bool HierarchyBefore(const GameObject* a, const GameObject* b);
    // Drives a root canvas's rect: anchors at the corner, pivot centred.
    static void SetRootRect(RectTransform* rt, Vector2 size);
    static void Reset();
};

}  // namespace platform
