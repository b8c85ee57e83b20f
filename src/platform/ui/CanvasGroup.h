// Alpha, interactivity and hit-test blocking for a whole subtree. Each value
// combines with the groups above (alpha multiplies, the flags must all
// allow) up to a group that ignores its parents. A disabled group has no say.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    CARPARK_REFLECT(CanvasGroup);
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values for `go` from the groups on it and above it.
    static float EffectiveAlpha(const GameObject* go);
    static bool EffectiveInteractable(const GameObject* go);
    static bool EffectiveBlocksRaycasts(const GameObject* go);

protected:
    void OnAttached() override;
};

}  // namespace platform
