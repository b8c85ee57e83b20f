/*
 * Fits root canvases to the screen, decides which canvas draws over which and finds the camera for
 * events. A canvas is a root when no enabled canvas sits above it; nested ones take their scale
 * factor and event camera from the outermost. OnEnable and OnDisable keep the shared UiRegistry
 * list and mark the layout dirty. UpdateCanvases walks that list and refreshes each root, but lays
 * out again only when the dirty flag or a changed hierarchy version asks for it.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRegistry.h"

namespace platform {

RectTransform* Canvas::rectTransform() const {
    return ComponentCast<RectTransform>(transform());
}

// Disabled canvases above are skipped, and this canvas's own enabled state is not looked at.
bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

// Each match on the way up replaces the last, so the outermost enabled canvas wins; with none
// above, the result is this canvas.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    // Recurses once at most, since the outermost canvas is its own root.
    if (root != this) return root->scaleFactor();
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    const auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    return scaler->ComputeScaleFactor(
        {static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    // Null for a screen-space root, whatever its worldCamera holds; the main camera is only the
    // fallback in world space.
    if (root->renderMode != RenderMode::WorldSpace) return nullptr;
    if (Camera* c = root->worldCamera.get()) return c;
    return Camera::main();
}

void Canvas::RefreshRoot() {
    RectTransform* rt = rectTransform();
    if (!rt || renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    float s = scaleFactor();
    // Written as a negated test so that NaN also falls back to 1; s divides the screen size below.
    if (!(s > 0.0f)) s = 1.0f;
    const float w = static_cast<float>(Screen::width);
    const float h = static_cast<float>(Screen::height);
    // A 1920 x 1080 screen at s = 1.5 gives a rect of 1280 x 720, which the local scale of 1.5 set
    // below brings back to full screen size.
    const Vector2 size(w / s, h / s);
    const Vector2 centre(w * 0.5f, h * 0.5f);
    // Here and below, a value is written only when it differs, so repeated calls on a settled
    // canvas leave its transform alone.
    if (rt->anchorMin() != Vector2::zero() || rt->anchorMax() != Vector2::zero() ||
        rt->pivot() != Vector2(0.5f, 0.5f) || rt->sizeDelta() != size) {
        UiRegistry::SetRootRect(rt, size);
    }
    if (rt->anchoredPosition() != centre || rt->localPosition().z != 0.0f)
        rt->SetAnchoredPosition3D(Vector3(centre));
    if (rt->localScale() != Vector3(s, s, 1.0f)) rt->SetLocalScale({s, s, 1.0f});
    if (!(rt->localRotation() == Quaternion::identity()))
        rt->SetLocalRotation(Quaternion::identity());
}

void Canvas::ForceUpdateCanvases() {
    UiRegistry::layoutDirty = true;
    UpdateCanvases();
}

void Canvas::UpdateCanvases() {
    const bool layout = UiRegistry::layoutDirty || UiRegistry::laidOutHierarchy != Transform::hierarchyVersion();
    // By index: laying out enables nothing, but a list that grew stays valid.
    std::vector<Canvas*>& all = UiRegistry::canvases;
    for (size_t i = 0; i < all.size(); ++i) {
        Canvas* c = all[i];
        if (!c->isRootCanvas()) continue;
        // Stands before the layout test so that a new screen size or scale factor reaches the root
        // even when nothing is marked dirty.
        c->RefreshRoot();
        if (!layout) continue;
        if (RectTransform* rt = c->rectTransform()) rt->ForceUpdateRectTransforms();
    }
    // Both marks are settled after the walk, so changes made by the layout itself do not cause
    // another one on the next call.
    UiRegistry::layoutDirty = false;
    UiRegistry::laidOutHierarchy = Transform::hierarchyVersion();
}

const std::vector<Canvas*>& Canvas::allCanvases() {
    return UiRegistry::canvases;
}

bool Canvas::DrawsAbove(const Canvas* a, const Canvas* b) {
    const bool as = a->isScreenSpace(), bs = b->isScreenSpace();
    if (as != bs) return as;
    if (a->renderMode == RenderMode::ScreenSpaceOverlay &&
        b->renderMode != RenderMode::ScreenSpaceOverlay)
        return true;
    if (b->renderMode == RenderMode::ScreenSpaceOverlay &&
        a->renderMode != RenderMode::ScreenSpaceOverlay)
        return false;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
    // The arguments are swapped on purpose: a is above when b comes first in the hierarchy, so
    // later objects cover earlier ones.
    return UiRegistry::HierarchyBefore(b->gameObject(), a->gameObject());
}

void Canvas::SortedRoots(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : UiRegistry::canvases)
        if (c->isRootCanvas()) out.push_back(c);
    // DrawsAbove as the comparison puts the frontmost root at index 0.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return DrawsAbove(a, b); });
}

void Canvas::Awake() {
    RefreshRoot();
    if (RectTransform* rt = rectTransform()) rt->ForceUpdateRectTransforms();
}

void Canvas::OnEnable() {
    UiRegistry::layoutDirty = true;  // a canvas under this one stops being a root
    UiRegistry::Add(UiRegistry::canvases, this);
    RefreshRoot();
    if (RectTransform* rt = rectTransform()) rt->ForceUpdateRectTransforms();
}

void Canvas::OnDisable() {
    UiRegistry::layoutDirty = true;  // a canvas under this one becomes a root
    UiRegistry::Remove(UiRegistry::canvases, this);
}

void Canvas::OnAttached() {
    RectTransform* rt = rectTransform();
    // Sizing needs a RectTransform, so one is added when the object has none; the canvas link is
    // set either way.
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    rt->SetCanvas(this);
}

void Canvas::Reflect(ComponentBuilder<Canvas>& r) {
    r.FIELD(renderMode);
    r.FIELD(worldCamera);
    r.FIELD(planeDistance);
    r.FIELD(sortingOrder);
    r.FIELD(overrideSorting);
    r.FIELD(pixelPerfect);
    r.FIELD(sortingLayerName);
}

}  // namespace platform
