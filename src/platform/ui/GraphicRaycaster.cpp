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

// The point walks down the tree in each element's own local coordinates, so
// one hit test is a subtraction and a compare per element, with the layout
// worked out on the way from the anchored values.
struct HitWalk {
    GraphicRaycaster* module;
    std::vector<RaycastResult>* out;
    Vector2 screen;
    Vector3 world;
    float distance;
    int sortingOrder;
    int depth = 0;

    void Visit(RectTransform* rt, Vector2 p, Vector2 size, bool blocked) {
        const Vector2 piv = rt->pivot();
        const float x0 = -piv.x * size.x, y0 = -piv.y * size.y;
        const bool inside = p.x >= x0 && p.x < x0 + size.x && p.y >= y0 && p.y < y0 + size.y;
        if (CanvasGroup* g = rt->canvasGroup(); g && g->enabled())
            blocked = g->ignoreParentGroups ? !g->blocksRaycasts : (blocked || !g->blocksRaycasts);
        if (Behaviour* clip = rt->clipper(); clip && clip->enabled() && !inside) return;
        if (Graphic* g = rt->graphic();
            g && inside && !blocked && g->raycastTarget && g->enabled()) {
            RaycastResult& r = out->emplace_back();
            r.gameObject = rt->gameObject();
            r.module = module;
            r.distance = distance;
            r.depth = depth++;
            r.sortingOrder = sortingOrder;
            r.worldPosition = world;
            r.worldNormal = Vector3::back();
            r.screenPosition = screen;
        }
        const int n = rt->childCount();
        for (int i = 0; i < n; ++i) {
            RectTransform* c = rt->WalkedChild(i);
            if (!c) continue;
            const Vector2 lp = c->LocalPositionIn(size, piv);
            Vector2 q = p - lp;
            const Vector3 s = c->localScale();
            const Quaternion r = c->localRotation();
            if ((s.x != 1.0f || s.y != 1.0f || !(r == Quaternion::identity())) &&
                !Unproject(r, s, q))
                continue;
            Visit(c, q, c->SizeInParent(size), blocked);
        }
    }
};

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

    HitWalk walk{
        this, &out, eventData.position, Vector3(eventData.position), 0.0f, root->sortingOrder};
    Vector2 p;
    if (root->isScreenSpace()) {
        if (root == cv) {
            cv->RefreshRoot();
            const Vector3 lp = rt->localPosition();
            p = eventData.position - Vector2(lp.x, lp.y);
            if (!Unproject(rt->localRotation(), rt->localScale(), p)) return;
        } else {
            const Vector3 l = rt->InverseTransformPoint(Vector3(eventData.position));
            p = {l.x, l.y};
        }
    } else {
        const Camera* cam = cv->eventCamera();
        if (!cam) return;
        const Ray ray = cam->ScreenPointToRay(Vector3(eventData.position));
        const Vector3 n = rt->rotation() * Vector3::back();
        const float den = Vector3::Dot(ray.direction, n);
        if (std::fabs(den) < 1e-6f) return;
        const float t = Vector3::Dot(rt->position() - ray.origin, n) / den;
        if (t < 0.0f) return;
        walk.world = ray.GetPoint(t);
        walk.distance = t;
        const Vector3 l = rt->InverseTransformPoint(walk.world);
        p = {l.x, l.y};
    }
    bool blocked = false;
    if (const Transform* parent = rt->parent())
        blocked = !CanvasGroup::EffectiveBlocksRaycasts(parent->gameObject());
    Vector2 ps, pp;
    rt->ParentLayout(ps, pp);
    const size_t start = out.size();
    walk.Visit(rt, p, rt->SizeInParent(ps), blocked);
    std::reverse(out.begin() + static_cast<long>(start), out.end());
}

void GraphicRaycaster::Reflect(ComponentBuilder<GraphicRaycaster>& /*r*/) {}

}  // namespace platform
