// The transform of a UI element: a rectangle placed against its parent's
// rectangle by anchors (fractions of the parent), a pivot (a fraction of
// itself), an anchored position (pivot offset from the anchor point) and a
// size delta (size minus the anchors' span). Units are the canvas's
// reference units; a screen-space canvas scales them to pixels.
//
// The anchored values are the layout's truth. The inherited local position
// follows them whenever they or a parent's rectangle change, and setting
// the local or world position (a tween, SetParent keeping the world pose)
// moves the anchored position to match. Values written straight into the
// fields (scene files, copies) are laid out when the canvas enables and at
// the next input phase.
#pragma once

#include <array>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"

namespace platform {

class Behaviour;
class Canvas;
class CanvasGroup;
class Graphic;
struct UiRegistry;
struct UiTypes;

class RectTransform : public Transform {
public:
    CARPARK_REFLECT(RectTransform);
    RectTransform() : Transform(true) {}
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector3 anchoredPosition3D() const;
    Vector2 sizeDelta() const { return sizeDelta_; }
    // Lower-left corner relative to the lower-left anchor, upper-right corner
    // relative to the upper-right anchor.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors both ends to one parent edge, `inset` from it, with `size`.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in local space: x, y is the lower-left corner relative to
    // the pivot.
    Rect rect() const;
    // Lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;
    std::array<Vector3, 4> localCorners() const;
    std::array<Vector3, 4> worldCorners() const;

    // Lays out the local positions of this element and everything under it
    // now instead of at the next input phase.
    void ForceUpdateRectTransforms();

    // ---- layout math shared by the canvas walks ---------------------------
    static Vector2 SizeIn(Vector2 parentSize, Vector2 anchorMin, Vector2 anchorMax,
                          Vector2 sizeDelta);
    // Size of the rectangle and the local position of its pivot, laid out in
    // a parent rectangle of `parentSize` with pivot `parentPivot`.
    Vector2 SizeInParent(Vector2 parentSize) const {
        return SizeIn(parentSize, anchorMin_, anchorMax_, sizeDelta_);
    }
    Vector2 LocalPositionIn(Vector2 parentSize, Vector2 parentPivot) const;
    // The parent's rectangle size and pivot; zero size without a rect parent.
    void ParentLayout(Vector2& size, Vector2& pivot) const;
    // Child `i` if the canvas walks (drawing and hit tests alike) go into it:
    // a rect, active, and not a disabled canvas; else null.
    RectTransform* WalkedChild(int i) const;
    // Changes with every change of this rect's own local pose and whenever it
    // is laid out from its anchored values (any setter of them, a layout
    // pass): what a cached layout of the rect is checked against.
    uint32_t poseVersion() const { return poseVersion_; }
    // Changes with the poseVersion of this rect and of any rect under it
    // (through rect parents).
    uint32_t treePoseVersion() const { return treePoseVersion_; }

    // Components the canvas walks look at, kept here so that a hit test
    // needs no component search.
    Graphic* graphic() const { return graphic_.get(); }
    CanvasGroup* canvasGroup() const { return canvasGroup_.get(); }
    Behaviour* clipper() const { return clipper_.get(); }
    Canvas* canvas() const { return canvas_.get(); }
    void SetGraphic(Graphic* g);
    void SetCanvasGroup(CanvasGroup* g);
    void SetClipper(Behaviour* b);
    void SetCanvas(Canvas* c);

protected:
    void OnAttached() override;
    void OnTransformChanged() override;

private:
    friend struct UiTypes;
    friend struct UiRegistry;
    // Writes the local position the anchored values ask for.
    void SyncLocalPosition(Vector2 parentSize, Vector2 parentPivot);
    void SyncTree(Vector2 parentSize, Vector2 parentPivot);
    void SyncFromAnchors();
    void DeriveAnchoredPosition();
    void PoseChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};

    Ref<Graphic> graphic_;
    Ref<CanvasGroup> canvasGroup_;
    Ref<Behaviour> clipper_;
    Ref<Canvas> canvas_;

    uint32_t poseVersion_ = 0;
    uint32_t treePoseVersion_ = 0;
    bool attached_ = false;
    bool syncing_ = false;
    const Transform* syncedParent_ = nullptr;
    Vector3 syncedLocal_;
};

}  // namespace platform
