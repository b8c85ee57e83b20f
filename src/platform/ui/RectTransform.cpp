/*
 * Keeps two descriptions of a UI rect in step: the anchored layout (anchors, pivot, anchored
 * position, size delta) and the Transform's local position. Layout setters store their value and
 * recompute local positions from it, mostly for the rects below as well. When the local position
 * or parent changes from outside, OnTransformChanged works the other way or lays the rect out
 * anew. syncing_ marks the class's own writes, and syncedLocal_ and syncedParent_ remember the
 * last agreed state, which tells the two directions apart.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiRegistry.h"

namespace platform {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
float& At(Vector2& v, int i) {
    return i == 0 ? v.x : v.y;
}
float Get(Vector2 v, int i) {
    return i == 0 ? v.x : v.y;
}

}  // namespace

Vector2 RectTransform::SizeIn(Vector2 parentSize, Vector2 anchorMin, Vector2 anchorMax,
                              Vector2 sizeDelta) {
    return Mul(parentSize, anchorMax - anchorMin) + sizeDelta;
}

// Finds the pivot's place between the anchors and measures it from the parent's pivot. With parent
// width 800, parent pivot 0.5, both anchors 0 and anchored x 50: 800 * (0 - 0.5) + 50 = -350.
Vector2 RectTransform::LocalPositionIn(Vector2 parentSize, Vector2 parentPivot) const {
    const Vector2 mix = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return Mul(parentSize, mix - parentPivot) + anchoredPosition_;
}

// Recurses up to the topmost rect, since a stretched parent's size depends on its own parent.
// Without a rect parent both results are zero, so the anchors add nothing and the anchored
// position equals the local one.
void RectTransform::ParentLayout(Vector2& size, Vector2& pivot) const {
    const auto* p = ComponentCast<RectTransform>(parent());
    if (!p) {
        size = pivot = Vector2::zero();
        return;
    }
    Vector2 ps, pp;
    p->ParentLayout(ps, pp);
    size = p->SizeInParent(ps);
    pivot = p->pivot_;
}

// Gives null for a child that is no rect, is inactive itself or carries a disabled canvas, so
// callers must test the result.
RectTransform* RectTransform::WalkedChild(int i) const {
    Transform* t = GetChild(i);
    if (!t || !t->isRect()) return nullptr;
    auto* c = static_cast<RectTransform*>(t);
    if (!c->gameObject()->activeSelf()) return nullptr;
    if (Canvas* cv = c->canvas(); cv && !cv->enabled()) return nullptr;
    return c;
}

Vector3 RectTransform::anchoredPosition3D() const {
    return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z};
}

// The lower-left corner measured from the anchorMin point; offsetMax is the upper-right from
// anchorMax. Position 10, delta 40 and pivot 0.5 give -10 and 30.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Mul(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Mul(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    SyncFromAnchors();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    SyncFromAnchors();
}

void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    SyncFromAnchors();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    Vector2 ps, pp;
    ParentLayout(ps, pp);
    SyncLocalPosition(ps, pp);  // children sit relative to this rect and keep their places
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    anchoredPosition_ = {v.x, v.y};
    Vector2 ps, pp;
    ParentLayout(ps, pp);
    const Vector2 lp = LocalPositionIn(ps, pp);
    // Without the flag, OnTransformChanged would take this write for an outside move.
    syncing_ = true;
    SetLocalPosition({lp.x, lp.y, v.z});
    syncing_ = false;
    syncedLocal_ = localPosition();
    syncedParent_ = parent();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    SyncFromAnchors();
}

// Moves the lower-left corner and keeps the opposite one. From position 10, delta 40, pivot 0.5,
// setting 0 gives offset 10, delta 30 and position 15, so offsetMax stays 30.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Mul(offset, Vector2::one() - pivot_);
    SyncFromAnchors();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Mul(offset, pivot_);
    SyncFromAnchors();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 ps, pp;
    ParentLayout(ps, pp);
    // Takes off what the anchors already give: size 300 in an 800 wide parent with anchors 0 to 1
    // needs a delta of -500.
    At(sizeDelta_, i) = size - Get(ps, i) * (Get(anchorMax_, i) - Get(anchorMin_, i));
    SyncFromAnchors();
}

// Collapses both anchors of the axis onto the chosen edge, so sizeDelta is the size itself. For
// Right, inset 10, size 100 and pivot 0.5, the position is -10 - 50 = -60 and the rect spans -110
// to -10 from that edge.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float a = end ? 1.0f : 0.0f;
    At(anchorMin_, i) = a;
    At(anchorMax_, i) = a;
    At(sizeDelta_, i) = size;
    At(anchoredPosition_, i) =
        end ? -inset - size * (1.0f - Get(pivot_, i)) : inset + size * Get(pivot_, i);
    SyncFromAnchors();
}

// The rect is relative to the pivot: width 200 with pivot 0.5 starts at x -100.
Rect RectTransform::rect() const {
    Vector2 ps, pp;
    ParentLayout(ps, pp);
    const Vector2 size = SizeInParent(ps);
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::localCorners() const {
    const Rect r = rect();
    // Clockwise from the lower left: lower left, upper left, upper right, lower right.
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMax(), 0), Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    std::array<Vector3, 4> c = localCorners();
    for (Vector3& p : c) p = TransformPoint(p);
    return c;
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const auto c = localCorners();
    for (int i = 0; i < 4; ++i) corners[i] = c[static_cast<size_t>(i)];
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const auto c = worldCorners();
    for (int i = 0; i < 4; ++i) corners[i] = c[static_cast<size_t>(i)];
}

void RectTransform::ForceUpdateRectTransforms() {
    SyncFromAnchors();
}

void RectTransform::SetGraphic(Graphic* g) {
    graphic_ = g;
}
void RectTransform::SetCanvasGroup(CanvasGroup* g) {
    canvasGroup_ = g;
}
void RectTransform::SetClipper(Behaviour* b) {
    clipper_ = b;
}
void RectTransform::SetCanvas(Canvas* c) {
    canvas_ = c;
}

void RectTransform::SyncLocalPosition(Vector2 parentSize, Vector2 parentPivot) {
    // Counted even if the position stays the same, because a new size or pivot can change the rect
    // without moving it.
    PoseChanged();
    const Vector2 lp = LocalPositionIn(parentSize, parentPivot);
    const Vector3 cur = localPosition();
    if (cur.x != lp.x || cur.y != lp.y) {
        syncing_ = true;
        SetLocalPosition({lp.x, lp.y, cur.z});
        syncing_ = false;
    }
    syncedLocal_ = localPosition();
    syncedParent_ = parent();
}

// Hands each child this rect's size and pivot, sparing it the climb through ParentLayout. The walk
// stops at children that are not rects.
void RectTransform::SyncTree(Vector2 parentSize, Vector2 parentPivot) {
    SyncLocalPosition(parentSize, parentPivot);
    const Vector2 size = SizeInParent(parentSize);
    for (int i = 0; i < childCount(); ++i)
        if (auto* c = ComponentCast<RectTransform>(GetChild(i))) c->SyncTree(size, pivot_);
}

void RectTransform::SyncFromAnchors() {
    Vector2 ps, pp;
    ParentLayout(ps, pp);
    SyncTree(ps, pp);
}

// The inverse of LocalPositionIn, with anchors and size delta left alone: local x -350 in the 800
// wide parent above gives -350 + 400 = 50.
void RectTransform::DeriveAnchoredPosition() {
    Vector2 ps, pp;
    ParentLayout(ps, pp);
    const Vector2 mix = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    const Vector3 lp = localPosition();
    anchoredPosition_ = Vector2(lp.x, lp.y) - Mul(ps, mix - pp);
    syncedLocal_ = lp;
    syncedParent_ = parent();
}

void RectTransform::OnAttached() {
    attached_ = true;
    // Its fields may be written straight after this (a scene file, a copy).
    UiRegistry::layoutDirty = true;
    DeriveAnchoredPosition();
    // Added after the parts that need a rect (a Graphic making its own
    // RectTransform, or one replaced by a later AddComponent): find them.
    for (const auto& c : gameObject()->components()) {
        if (auto* g = ComponentCast<Graphic>(c.get())) graphic_ = g;
        if (auto* g = ComponentCast<CanvasGroup>(c.get())) canvasGroup_ = g;
        // Both mask kinds share the one clipper slot, so the later component wins.
        if (auto* m = ComponentCast<Mask>(c.get())) clipper_ = m;
        if (auto* m = ComponentCast<RectMask2D>(c.get())) clipper_ = m;
        if (auto* cv = ComponentCast<Canvas>(c.get())) canvas_ = cv;
    }
}

// Raises this rect's own version and the tree version of it and its rect ancestors, up to the
// first parent that is no rect. A change below thus shows in an ancestor's tree version.
void RectTransform::PoseChanged() {
    ++poseVersion_;
    for (Transform* t = this; t && t->isRect(); t = t->parent())
        ++static_cast<RectTransform*>(t)->treePoseVersion_;
}

void RectTransform::OnTransformChanged() {
    PoseChanged();
    // The versions are raised even for the class's own writes; only the layout update is skipped.
    if (syncing_ || !attached_) return;
    if (parent() != syncedParent_ && localPosition() == syncedLocal_) {
        // Moved to another parent with the local values kept: the anchored
        // layout stays and the element takes its place in the new parent.
        SyncFromAnchors();
        return;
    }
    // Must be read first: DeriveAnchoredPosition overwrites syncedParent_.
    const bool reparented = parent() != syncedParent_;
    DeriveAnchoredPosition();
    if (reparented) {
        // The new parent may give a stretched rect another size.
        const Rect r = rect();
        const Vector2 size(r.width, r.height);
        // Starts at the children, as this rect's own local position was just accepted as given.
        for (int i = 0; i < childCount(); ++i)
            if (auto* c = ComponentCast<RectTransform>(GetChild(i))) c->SyncTree(size, pivot_);
    }
}

void RectTransform::Reflect(ComponentBuilder<RectTransform>& r) {
    r.Base<Transform>();
    r.FIELD_AS("anchorMin", anchorMin_);
    r.FIELD_AS("anchorMax", anchorMax_);
    r.FIELD_AS("pivot", pivot_);
    r.FIELD_AS("anchoredPosition", anchoredPosition_);
    r.FIELD_AS("sizeDelta", sizeDelta_);
}

}  // namespace platform
