#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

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
    int depth = 0;
    for (int i = 0; i < count;) {
        Node& n = plan_[static_cast<size_t>(i)];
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
            const auto up = static_cast<size_t>(n.parent);
            if (e->poseVersion() != n.pose) Lay(n, plan_[up]);
            p = points_[up] - n.offset;
            if (n.turned && !Unproject(n.rotation, n.scale, p)) {
                i = n.end;
                continue;
            }
            blocked = blocked_[up] != 0;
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
        points_[static_cast<size_t>(i)] = p;
        blocked_[static_cast<size_t>(i)] = blocked ? 1 : 0;
        ++i;
    }
    std::reverse(out.begin() + static_cast<long>(start), out.end());
}

void GraphicRaycaster::Plan(RectTransform* rt, Vector2 size) {
    if (!plan_.empty() && plan_[0].rt == rt && plan_[0].size == size &&
        planHierarchy_ == Transform::hierarchyVersion() &&
        planLayout_ == RectTransform::layoutVersion() && !UiRegistry::layoutDirty)
        return;
    plan_.clear();
    Node& top = plan_.emplace_back();
    top.rt = rt;
    top.parent = -1;
    top.size = size;
    top.pivot = rt->pivot();
    top.pose = 0;
    top.turned = false;
    for (int k = 0; k < rt->childCount(); ++k)
        if (Transform* t = rt->GetChild(k); t->isRect())
            AddNode(static_cast<RectTransform*>(t), 0);
    plan_[0].end = static_cast<int>(plan_.size());
    planHierarchy_ = Transform::hierarchyVersion();
    planLayout_ = RectTransform::layoutVersion();
}

void GraphicRaycaster::AddNode(RectTransform* rt, int parent) {
    const auto i = plan_.size();
    Node& n = plan_.emplace_back();
    const Node& up = plan_[static_cast<size_t>(parent)];
    n.rt = rt;
    n.parent = parent;
    n.size = rt->SizeInParent(up.size);
    n.pivot = rt->pivot();
    Lay(n, up);
    for (int k = 0; k < rt->childCount(); ++k)
        if (Transform* t = rt->GetChild(k); t->isRect())
            AddNode(static_cast<RectTransform*>(t), static_cast<int>(i));
    plan_[i].end = static_cast<int>(plan_.size());
}

void GraphicRaycaster::Lay(Node& n, const Node& parent) {
    const RectTransform* rt = n.rt;
    n.offset = rt->LocalPositionIn(parent.size, parent.pivot);
    n.scale = rt->localScale();
    n.rotation = rt->localRotation();
    n.turned = n.scale.x != 1.0f || n.scale.y != 1.0f || !(n.rotation == Quaternion::identity());
    n.pose = rt->poseVersion();
}

void GraphicRaycaster::Reflect(ComponentBuilder<GraphicRaycaster>& /*r*/) {}

}  // namespace platform
