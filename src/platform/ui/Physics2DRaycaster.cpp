/*
 * Turns a pointer position into hits on 2D colliders, using the Camera on the same object. Raycast
 * appends to the caller's list and leaves it alone when there is no active camera, the pointer is
 * outside its pixel rect or the plane lies behind it.
 */
#include "platform/ui/Physics2DRaycaster.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

namespace platform {

Camera* Physics2DRaycaster::eventCamera() const {
    return GetComponent<Camera>();
}

void Physics2DRaycaster::Raycast(const PointerEventData& eventData,
                                 std::vector<RaycastResult>& out) {
    Camera* cam = eventCamera();
    if (!cam || !cam->isActiveAndEnabled()) return;
    if (!cam->pixelRect().Contains(eventData.position)) return;
    const Ray ray = cam->ScreenPointToRay(Vector3(eventData.position));
    float t = 0.0f;
    // Solves origin.z + t * direction.z = 0: origin z -10 and direction z 1 give t = 10. A ray
    // almost parallel to the plane would divide by nearly zero, so t stays 0 and the ray's origin
    // is tested.
    if (std::fabs(ray.direction.z) > 1e-6f) t = -ray.origin.z / ray.direction.z;
    if (t < 0.0f) return;  // the plane is behind the camera
    const Vector3 p = ray.GetPoint(t);
    const int mask = eventMask & cam->cullingMask;
    for (Collider2D* c : Physics2D::OverlapPointAll({p.x, p.y}, mask)) {
        RaycastResult& r = out.emplace_back();
        r.gameObject = c->gameObject();
        r.module = this;
        // The hits share one t, so distance cannot rank them; their order in the list does.
        r.distance = t;
        r.worldPosition = p;
        r.worldNormal = Vector3::back();
        r.screenPosition = eventData.position;
    }
}

void Physics2DRaycaster::Reflect(ComponentBuilder<Physics2DRaycaster>& r) {
    r.FIELD(eventMask);
}

}  // namespace platform
