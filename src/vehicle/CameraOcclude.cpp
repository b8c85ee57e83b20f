/*
 * Trigger events are passed on to the OccludeWhenPointed of the object that entered or left, and
 * objects without one are ignored.
 */
#include "vehicle/CameraOcclude.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "vehicle/OccludeWhenPointed.h"

void CameraOcclude::Start() {
    // The setting is read once, here; changing useOcclusion later neither disables the volume nor
    // brings it back.
    if (_Camera && _Camera->useOcclusion)
        if (auto* volume = GetComponent<platform::Collider>()) volume->SetEnabled(false);
}

void CameraOcclude::OnTriggerEnter(platform::Collider* other) {
    if (auto* o = other ? other->GetComponent<OccludeWhenPointed>() : nullptr) o->ChangeMatAlpha();
}

void CameraOcclude::OnTriggerExit(platform::Collider* other) {
    if (auto* o = other ? other->GetComponent<OccludeWhenPointed>() : nullptr) o->ReturnMat();
}

void CameraOcclude::Reflect(platform::ComponentBuilder<CameraOcclude>& r) {
    r.FIELD(_Camera);
}
