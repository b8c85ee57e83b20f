/*
 * Casts a ray from the pointer through the Camera on the same object and reports the 3D collider
 * it hits. Raycast appends at most one result, and none when the camera is missing or inactive,
 * the pointer is outside its pixel rect or nothing is hit.
 */
#include "platform/ui/PhysicsRaycaster.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace platform {

Camera* PhysicsRaycaster::eventCamera() const {
    return GetComponent<Camera>();
}

void PhysicsRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& out) {
    Camera* cam = eventCamera();
    if (!cam || !cam->isActiveAndEnabled()) return;
    if (!cam->pixelRect().Contains(eventData.position)) return;
    const Ray ray = cam->ScreenPointToRay(Vector3(eventData.position));
    RaycastHit hit;
    // The length is the depth between the clip planes: near 0.5 and far 100 give 99.5.
    const float range = cam->farClipPlane - cam->nearClipPlane;
    // A layer must be in both masks to be hit.
    if (!Physics::Raycast(ray, hit, range, eventMask & cam->cullingMask) || !hit.collider) return;
    RaycastResult& r = out.emplace_back();
    r.gameObject = hit.collider->gameObject();
    r.module = this;
    r.distance = hit.distance;
    r.worldPosition = hit.point;
    r.worldNormal = hit.normal;
    r.screenPosition = eventData.position;
}

void PhysicsRaycaster::Reflect(ComponentBuilder<PhysicsRaycaster>& r) {
    r.FIELD(eventMask);
}

}  // namespace platform
