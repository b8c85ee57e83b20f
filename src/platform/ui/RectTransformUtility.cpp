/*
 * Turns screen pixels into points on a rect's plane, and rect corners back into pixels. The point
 * tests build on one another: a pixel becomes a ray, the ray is cut with the plane, the hit is
 * taken into local space and then checked against the rectangle. The other way, world corners are
 * projected and boxed. No state is kept between calls, and a null camera makes both directions
 * take world x and y as pixels.
 */
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Ray RectTransformUtility::ScreenPointToRay(const Camera* cam, Vector2 p) {
    if (cam) return cam->ScreenPointToRay(Vector3(p));
    // Screen space: world units are pixels, looked at along +z.
    return Ray{Vector3(p.x, p.y, -10000.0f), Vector3::forward()};
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 world) {
    if (!cam) return {world.x, world.y};
    const Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              const Camera* cam,
                                                              Vector3& worldPoint) {
    // Cleared before the first early return, so a failed call leaves zero rather than a stale
    // point.
    worldPoint = Vector3::zero();
    if (!rect) return false;
    const Ray ray = ScreenPointToRay(cam, screenPoint);
    // The sign of the normal does not matter: it enters both the numerator and the denominator of
    // t and cancels out.
    const Vector3 n = rect->rotation() * Vector3::back();
    const float den = Vector3::Dot(ray.direction, n);
    if (std::fabs(den) < 1e-6f) return false;
    // With no camera and an unrotated rect at z = 0, n is (0, 0, -1), den is -1 and the dot
    // product is -10000, so t is 10000 and the hit lies at z = 0.
    const float t = Vector3::Dot(rect->position() - ray.origin, n) / den;
    worldPoint = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              const Camera* cam,
                                                              Vector2& localPoint) {
    localPoint = Vector2::zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
    const Vector3 l = rect->InverseTransformPoint(world);
    localPoint = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        Vector2 screenPoint, const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
    // Both the point and rect() are relative to the pivot, so they compare directly: a 100 x 40
    // rect with a centred pivot spans -50..50 and -20..20.
    return rect->rect().Contains(local);
}

std::array<Vector2, 4> RectTransformUtility::GetScreenCorners(const RectTransform* rect) {
    std::array<Vector2, 4> out{};
    if (!rect) return out;
    const Canvas* canvas = rect->GetComponentInParent<Canvas>();
    // A rect under no canvas is treated like one in screen space.
    const Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    const std::array<Vector3, 4> w = rect->worldCorners();
    for (size_t i = 0; i < 4; ++i) out[i] = WorldToScreenPoint(cam, w[i]);
    return out;
}

Rect RectTransformUtility::GetScreenRect(const RectTransform* rect) { return BoundingRect(GetScreenCorners(rect)); }

Rect RectTransformUtility::BoundingRect(const std::array<Vector2, 4>& c) {
    // Starts from a real corner, not zero, which would stretch the box to the origin. A turned
    // rect gets a larger box: a square of side 100 at 45 degrees gives one about 141 wide.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransformUtility::FindScreenCenter(std::string_view path, Vector2& out) {
    GameObject* go = GameObject::Find(path);
    if (!go) return false;
    if (const auto* rt = ComponentCast<RectTransform>(go->transform())) {
        // Must come before the corners are read, so that pending layout is in them.
        Canvas::ForceUpdateCanvases();
        out = GetScreenRect(rt).center();
        return true;
    }
    const Camera* cam = Camera::main();
    if (!cam) return false;
    const Vector3 s = cam->WorldToScreenPoint(go->transform()->position());
    // A point behind the camera still projects to some x and y, so depth decides. `out` is left
    // untouched on each false return.
    if (s.z <= 0.0f) return false;
    out = {s.x, s.y};
    return true;
}

}  // namespace platform
