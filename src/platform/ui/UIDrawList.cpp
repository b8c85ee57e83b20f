/*
 * Flattens the active root canvases into one list of draw items. Collect takes each root in turn,
 * works out its starting frame and alpha, and hands them to a Walk, whose Visit adds the node's
 * own item before recursing into its children. Frame, size, alpha and clip pass down as arguments,
 * so a branch never affects its siblings; only the output list is shared.
 */
#include "platform/ui/UIDrawList.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {
namespace {

// Where a node's local axes and origin land on the screen (x and y only:
// the view looks along z).
struct Frame {
    // az matters even though the view drops z: a child turned about x or y swings its local z into
    // the screen plane.
    Vector2 ax, ay, az, o;

    // Scales, rotates, then maps through this frame's axes. With ax = (2, 0), a child at x = 10
    // scaled by 0.5 starts 20 pixels along and gets ax = (1, 0).
    Frame Child(Vector3 lp, Quaternion r, Vector3 s) const {
        auto map = [&](Vector3 v) { return ax * v.x + ay * v.y + az * v.z; };
        Frame f;
        f.o = o + map(lp);
        f.ax = map(r * Vector3(s.x, 0, 0));
        f.ay = map(r * Vector3(0, s.y, 0));
        f.az = map(r * Vector3(0, 0, s.z));
        return f;
    }
    Vector2 At(float x, float y) const { return o + ax * x + ay * y; }
};

Rect Box(const std::array<Vector2, 4>& c) { return RectTransformUtility::BoundingRect(c); }

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Boxes that don't meet give zero size, not a negative one: x spans 0..10 and 20..30 give x0 =
    // 20, x1 = 10, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Walk {
    std::vector<UIDrawItem>* out;
    Canvas* canvas;
    const Camera* worldCam;  // set for a world-space canvas

    void Visit(RectTransform* rt, const Frame& f, Vector2 size, float alpha, bool clipped,
               Rect clip) {
        if (CanvasGroup* g = rt->canvasGroup(); g && g->enabled())
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        const Vector2 piv = rt->pivot();
        // The pivot is the local origin: pivot 0.5 and width 200 put the left edge at -100.
        const float x0 = -piv.x * size.x, y0 = -piv.y * size.y;
        std::array<Vector2, 4> corners;
        if (worldCam) {
            const std::array<Vector3, 4> w = rt->worldCorners();
            for (size_t i = 0; i < 4; ++i)
                corners[i] = RectTransformUtility::WorldToScreenPoint(worldCam, w[i]);
        } else {
            corners = {f.At(x0, y0), f.At(x0, y0 + size.y), f.At(x0 + size.x, y0 + size.y),
                       f.At(x0 + size.x, y0)};
        }
        Behaviour* clipper = rt->clipper();
        const bool clips = clipper && clipper->enabled();
        const auto* mask = dynamic_cast<const Mask*>(clipper);
        // An enabled Mask can hide its own graphic and still clip its children; any other clipper
        // leaves mask null and the graphic drawn.
        if (Graphic* g = rt->graphic();
            g && g->enabled() && !(clips && mask && !mask->showMaskGraphic)) {
            UIDrawItem& item = out->emplace_back();
            item.graphic = g;
            item.canvas = canvas;
            item.corners = corners;
            const Color t = g->tint();
            item.color = Color(g->color.r * t.r, g->color.g * t.g, g->color.b * t.b,
                               g->color.a * t.a * g->fadeAlpha() * alpha);
            // Taken before this node's own box joins the clip below, so only its ancestors cut it.
            item.clipped = clipped;
            item.clip = clip;
        }
        if (clips) {
            clip = clipped ? Intersect(clip, Box(corners)) : Box(corners);
            clipped = true;
        }
        for (int i = 0; i < rt->childCount(); ++i) {
            RectTransform* c = rt->WalkedChild(i);
            if (!c) continue;
            const Vector2 lp = c->LocalPositionIn(size, piv);
            const Frame cf =
                f.Child({lp.x, lp.y, c->localPosition().z}, c->localRotation(), c->localScale());
            Visit(c, cf, c->SizeInParent(size), alpha, clipped, clip);
        }
    }
};

}  // namespace

void UIDrawList::Collect(std::vector<UIDrawItem>& out) {
    out.clear();
    std::vector<Canvas*> roots;
    Canvas::SortedRoots(roots);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Canvas* c = *it;
        RectTransform* rt = c->rectTransform();
        if (!rt || !c->isActiveAndEnabled()) continue;
        c->RefreshRoot();
        Walk w{&out, c, nullptr};
        if (!c->isScreenSpace()) {
            w.worldCam = c->eventCamera();
            if (!w.worldCam) continue;
        }
        const Frame root = Frame{{1, 0}, {0, 1}, {0, 0}, {0, 0}}.Child(
            rt->localPosition(), rt->localRotation(), rt->localScale());
        float alpha = 1.0f;
        // Starts from the parent because Visit applies the canvas's own group; starting at the
        // canvas would count it twice.
        if (const Transform* p = rt->parent()) alpha = CanvasGroup::EffectiveAlpha(p->gameObject());
        Vector2 ps, pp;
        rt->ParentLayout(ps, pp);
        w.Visit(rt, root, rt->SizeInParent(ps), alpha, false, Rect());
    }
}

}  // namespace platform
