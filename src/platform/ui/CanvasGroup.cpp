/*
 * Combines the settings of enabled groups from an object up through its parents, stopping early
 * where a group ignores those above or a flag is already false.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Visits the live groups from `go` upwards; `f` returns false to stop.
template <class F>
void ForEachGroup(const GameObject* go, F&& f) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        // A rect transform keeps its group; other transforms must ask.
        CanvasGroup* g = t->isRect() ? static_cast<const RectTransform*>(t)->canvasGroup()
                                     : t->gameObject()->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        // The visitor runs before the ignore test, so a group that ignores its parents still
        // counts itself.
        if (!f(g) || g->ignoreParentGroups) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1.0f;
    ForEachGroup(go, [&](CanvasGroup* g) {
        a *= g->alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* go) {
    bool on = true;
    // Stops at the first false, so the last value assigned is the AND of the groups visited; with
    // none visited it stays true.
    ForEachGroup(go, [&](CanvasGroup* g) { return on = g->interactable; });
    return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* go) {
    bool on = true;
    ForEachGroup(go, [&](CanvasGroup* g) { return on = g->blocksRaycasts; });
    return on;
}

void CanvasGroup::OnAttached() {
    // Gives the rect transform the pointer that ForEachGroup reads back through canvasGroup().
    if (auto* rt = ComponentCast<RectTransform>(transform())) rt->SetCanvasGroup(this);
}

void CanvasGroup::Reflect(ComponentBuilder<CanvasGroup>& r) {
    r.FIELD(alpha);
    r.FIELD(interactable);
    r.FIELD(blocksRaycasts);
    r.FIELD(ignoreParentGroups);
}

}  // namespace platform
