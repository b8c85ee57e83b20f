#include "onetouch/OTD_CollidedWithThis.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

void OTD_CollidedWithThis::HitThis(std::shared_ptr<platform::Material> material) {
    const bool blinking = thisMeshRend && oldMat;
    thisMeshRend = gameObject()->GetComponent<platform::MeshRenderer>();
    if (!thisMeshRend) return;
    // Hit again while blinking (the two hit paths), it keeps its own material
    // as the one to come back to.
    if (!blinking) oldMat = thisMeshRend->sharedMaterial();
    newMat = std::move(material);
    CancelInvoke(&OTD_CollidedWithThis::Swap);
    if (thisMeshRend->sharedMaterial() == oldMat) Swap();
    InvokeRepeating(&OTD_CollidedWithThis::Swap, 1.0f, 1.0f);
}

void OTD_CollidedWithThis::Swap() {
    platform::MeshRenderer* r = thisMeshRend.get();
    if (!r) return;
    r->SetSharedMaterial(r->sharedMaterial() == oldMat ? newMat : oldMat);
}

void OTD_CollidedWithThis::Reflect(platform::ComponentBuilder<OTD_CollidedWithThis>& r) {
    r.FIELD(oldMat);
    r.FIELD(newMat);
    r.FIELD(thisMeshRend);
    r.METHOD(Swap);
}
