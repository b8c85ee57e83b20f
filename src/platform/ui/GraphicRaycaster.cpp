#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRegistry.h"

namespace platform {
namespace {

// Undoes a child's rotation and scale on a point given in its parent's
// plane, looking along the parent's z (exact for turns about z; a child
// tilted out of the plane is hit where it shows under that view).
bool Unproject(Quaternion r, Vector3 s, Vector2& q) {
    const Vector3 cx = r * Vector3(s.x, 0, 0);
    const Vector3 cy = r * Vector3(0, s.y, 0);
    const float det = cx.x * cy.y - cy.x * cx.y;
    if (std::fabs(det) < 1e-12f) return false;  // seen edge-on
    const Vector2 p = q;
    q = {(cy.y * p.x - cy.x * p.y) / det, (-cx.y * p.x + cx.x * p.y) / det};
    return true;
}

}  // namespace

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

BaseRaycaster::Tier GraphicRaycaster::tier() const {
    const Canvas* c = canvas();
    return c && !c->rootCanvas()->isScreenSpace() ? Tier::WorldUI : Tier::ScreenUI;
}

bool GraphicRaycaster::SortsBefore(const BaseRaycaster& other) const {
    const auto* o = dynamic_cast<const GraphicRaycaster*>(&other);
    const Canvas* a = canvas();
    const Canvas* b = o ? o->canvas() : nullptr;
    if (!a || !b) return BaseRaycaster::SortsBefore(other);
    a = a->rootCanvas();
    b = b->rootCanvas();
    return a != b && Canvas::DrawsAbove(a, b);
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& out) {
    Canvas* cv = canvas();
    if (!cv || !cv->enabled()) return;
    Canvas* root = cv->rootCanvas();
    if (root != cv)
        if (auto* rootCaster = root->GetComponent<GraphicRaycaster>();
            rootCaster && rootCaster->enabled())
            return;  // the root's walk takes this canvas in, in draw order
    RectTransform* rt = cv->rectTransform();
    if (!rt) return;

    const Vector2 screen = eventData.position;
    Vector3 world(screen);
    float distance = 0.0f;
    Vector2 p;
    if (root->isScreenSpace()) {
        if (root == cv) {
            cv->RefreshRoot();
            const Vector3 lp = rt->localPosition();
            p = screen - Vector2(lp.x, lp.y);
            if (!Unproject(rt->localRotation(), rt->localScale(), p)) return;
        } else {
            const Vector3 l = rt->InverseTransformPoint(Vector3(screen));
            p = {l.x, l.y};
        }
    } else {
        const Camera* cam = cv->eventCamera();
        if (!cam) return;
        const Ray ray = cam->ScreenPointToRay(Vector3(screen));
        const Vector3 n = rt->rotation() * Vector3::back();
        const float den = Vector3::Dot(ray.direction, n);
        if (std::fabs(den) < 1e-6f) return;
        const float t = Vector3::Dot(rt->position() - ray.origin, n) / den;
        if (t < 0.0f) return;
        world = ray.GetPoint(t);
        distance = t;
        const Vector3 l = rt->InverseTransformPoint(world);
        p = {l.x, l.y};
    }
    bool blocked = false;
    if (const Transform* parent = rt->parent())
        blocked = !CanvasGroup::EffectiveBlocksRaycasts(parent->gameObject());
    Vector2 ps, pp;
    rt->ParentLayout(ps, pp);
    Plan(rt, rt->SizeInParent(ps));

    // The point moves down the list in each element's own local coordinates:
    // a subtraction and a compare per element. Hits come out in draw order.
    const size_t start = out.size();
    const int count = static_cast<int>(plan_.size());
    points_.resize(plan_.size());
    blocked_.resize(plan_.size());
    const Node* const nodes = plan_.data();
    Vector2* const points = points_.data();
    uint8_t* const blocks = blocked_.data();
    int depth = 0;
    for (int i = 0; i < count;) {
        const Node& n = nodes[i];
        RectTransform* e = n.rt;
        if (n.parent >= 0) {
            // Skipped as the canvas walks skip it: inactive, or a disabled canvas.
            if (!e->gameObject()->activeSelf()) {
                i = n.end;
                continue;
            }
            if (Canvas* c = e->canvas(); c && !c->enabled()) {
                i = n.end;
                continue;
            }
            const int up = n.parent;
            p = points[up] - n.offset;
            if (n.turned && !Unproject(n.rotation, n.scale, p)) {
                i = n.end;
                continue;
            }
            // Nothing under this element can hold the point.
            if (p.x < n.lo.x || p.x > n.hi.x || p.y < n.lo.y || p.y > n.hi.y) {
                i = n.end;
                continue;
            }
            blocked = blocks[up] != 0;
        }
        const float x0 = -n.pivot.x * n.size.x, y0 = -n.pivot.y * n.size.y;
        const bool inside =
            p.x >= x0 && p.x < x0 + n.size.x && p.y >= y0 && p.y < y0 + n.size.y;
        if (CanvasGroup* g = e->canvasGroup(); g && g->enabled())
            blocked = g->ignoreParentGroups ? !g->blocksRaycasts : (blocked || !g->blocksRaycasts);
        if (Behaviour* clip = e->clipper(); clip && clip->enabled() && !inside) {
            i = n.end;
            continue;
        }
        if (Graphic* g = e->graphic();
            g && inside && !blocked && g->raycastTarget && g->enabled()) {
            RaycastResult& r = out.emplace_back();
            r.gameObject = e->gameObject();
            r.module = this;
            r.distance = distance;
            r.depth = depth++;
            r.sortingOrder = root->sortingOrder;
            r.worldPosition = world;
            r.worldNormal = Vector3::back();
            r.screenPosition = screen;
        }
        points[i] = p;
        blocks[i] = blocked ? 1 : 0;
        ++i;
    }
    std::reverse(out.begin() + static_cast<long>(start), out.end());
}

bool GraphicRaycaster::Unbounded(const Node& n) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    return n.lo.x == -kInf && n.lo.y == -kInf && n.hi.x == kInf && n.hi.y == kInf;
}

void GraphicRaycaster::Plan(RectTransform* rt, Vector2 size) {
    const Transform* top = rt;
    while (top->parent() && top->parent()->isRect()) top = top->parent();
    const uint32_t poses = static_cast<const RectTransform*>(top)->treePoseVersion();
    if (plan_.empty() || plan_[0].rt != rt || !(plan_[0].size == size) ||
        !(plan_[0].pivot == rt->pivot()) || planHierarchy_ != Transform::hierarchyVersion() ||
        UiRegistry::layoutDirty) {
        plan_.clear();
        Node& head = plan_.emplace_back();
        head.rt = rt;
        head.parent = -1;
        head.size = size;
        head.pivot = rt->pivot();
        head.pose = 0;
        head.treePose = 0;
        head.turned = false;
        for (int k = 0; k < rt->childCount(); ++k)
            if (Transform* t = rt->GetChild(k); t->isRect())
                AddNode(static_cast<RectTransform*>(t), 0);
        plan_[0].end = static_cast<int>(plan_.size());
        planHierarchy_ = Transform::hierarchyVersion();
        Bound();
        planPoses_ = poses;
    }
    if (planPoses_ == poses) return;
    // Some rect's pose or layout changed: those of this tree are laid out
    // again, with everything under one whose rect changed. After a few, they
    // and what holds them are unbounded until the next full layout; after a
    // layout pass, the bounds are worked out again.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    Node* const nodes = plan_.data();
    const int count = static_cast<int>(plan_.size());
    relaid_.clear();
    int relay = 0;  // elements before this one are laid out again regardless
    for (int i = 1; i < count;) {
        Node& n = nodes[i];
        if (i >= relay) {
            const uint32_t tree = n.rt->treePoseVersion();
            if (tree == n.treePose) {
                i = n.end;  // nothing under it changed
                continue;
            }
            n.treePose = tree;
            if (n.rt->poseVersion() == n.pose) {
                ++i;
                continue;
            }
        }
        const Vector2 size = n.size, pivot = n.pivot;
        Lay(n, nodes[n.parent]);
        if (!(n.size == size) || !(n.pivot == pivot)) relay = std::max(relay, n.end);
        relaid_.push_back(i);
        ++i;
    }
    if (relaid_.size() * 8 > plan_.size()) {
        Bound();
    } else {
        for (const int i : relaid_)
            // Above an unbounded element everything is unbounded already.
            for (int up = i; up >= 0 && !Unbounded(nodes[up]); up = nodes[up].parent) {
                nodes[up].lo = {-kInf, -kInf};
                nodes[up].hi = {kInf, kInf};
            }
    }
    planPoses_ = poses;
}

void GraphicRaycaster::Bound() {
    // Children first. A bound is a little wider than the rects it holds, so
    // that a point a rounding away from an edge is still walked into; under
    // a scaled or turned element it is unbounded.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    for (Node& n : plan_) {
        const float x0 = -n.pivot.x * n.size.x, y0 = -n.pivot.y * n.size.y;
        const float x1 = x0 + n.size.x, y1 = y0 + n.size.y;
        n.lo = {std::min(x0, x1), std::min(y0, y1)};
        n.hi = {std::max(x0, x1), std::max(y0, y1)};
    }
    for (size_t i = plan_.size() - 1; i > 0; --i) {
        const Node& n = plan_[i];
        Node& up = plan_[static_cast<size_t>(n.parent)];
        Vector2 lo(-kInf, -kInf), hi(kInf, kInf);
        if (!n.turned) {
            const float mx =
                1e-3f + 1e-4f * (std::fabs(n.lo.x) + std::fabs(n.hi.x) + std::fabs(n.offset.x));
            const float my =
                1e-3f + 1e-4f * (std::fabs(n.lo.y) + std::fabs(n.hi.y) + std::fabs(n.offset.y));
            lo = {n.lo.x + n.offset.x - mx, n.lo.y + n.offset.y - my};
            hi = {n.hi.x + n.offset.x + mx, n.hi.y + n.offset.y + my};
        }
        up.lo = {std::min(up.lo.x, lo.x), std::min(up.lo.y, lo.y)};
        up.hi = {std::max(up.hi.x, hi.x), std::max(up.hi.y, hi.y)};
    }
}

void GraphicRaycaster::AddNode(RectTransform* rt, int parent) {
    const auto i = plan_.size();
    Node& n = plan_.emplace_back();
    const Node& up = plan_[static_cast<size_t>(parent)];
    n.rt = rt;
    n.parent = parent;
    Lay(n, up);
    for (int k = 0; k < rt->childCount(); ++k)
        if (Transform* t = rt->GetChild(k); t->isRect())
            AddNode(static_cast<RectTransform*>(t), static_cast<int>(i));
    plan_[i].end = static_cast<int>(plan_.size());
}

void GraphicRaycaster::Lay(Node& n, const Node& parent) {
    const RectTransform* rt = n.rt;
    n.size = rt->SizeInParent(parent.size);
    n.pivot = rt->pivot();
    n.offset = rt->LocalPositionIn(parent.size, parent.pivot);
    n.scale = rt->localScale();
    n.rotation = rt->localRotation();
    n.turned = n.scale.x != 1.0f || n.scale.y != 1.0f || !(n.rotation == Quaternion::identity());
    n.pose = rt->poseVersion();
    n.treePose = rt->treePoseVersion();
}

void GraphicRaycaster::Reflect(ComponentBuilder<GraphicRaycaster>& /*r*/) {}

}  // namespace platform
