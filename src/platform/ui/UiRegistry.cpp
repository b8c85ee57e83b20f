#include "platform/ui/UiRegistry.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Sibling indices from the root down, into a fixed buffer (hierarchies are
// shallow; deeper levels compare as equal).
int PathOf(const GameObject* go, int* out, int cap) {
    int tmp[64];
    int n = 0;
    for (const Transform* t = go->transform(); t && n < 64; t = t->parent())
        tmp[n++] = t->GetSiblingIndex();
    const int m = n < cap ? n : cap;
    for (int i = 0; i < m; ++i) out[i] = tmp[n - 1 - i];
    return m;
}

}  // namespace

bool UiRegistry::HierarchyBefore(const GameObject* a, const GameObject* b) {
    int pa[64], pb[64];
    const int na = PathOf(a, pa, 64), nb = PathOf(b, pb, 64);
    for (int i = 0; i < na && i < nb; ++i)
        if (pa[i] != pb[i]) return pa[i] < pb[i];
    return na < nb;  // an ancestor comes before its descendants
}

void UiRegistry::SetRootRect(RectTransform* rt, Vector2 size) {
    rt->anchorMin_ = rt->anchorMax_ = Vector2::zero();
    rt->pivot_ = {0.5f, 0.5f};
    rt->sizeDelta_ = size;
    rt->SyncFromAnchors();
}

void UiRegistry::Reset() {
    canvases.clear();
    raycasters.clear();
    selectables.clear();
    eventSystems.clear();
    layoutDirty = true;
}

}  // namespace platform
