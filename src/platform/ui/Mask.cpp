/*
 * Makes the mask the clipper of its object's RectTransform when it is attached, adding that
 * RectTransform if the object has a plain Transform.
 */
#include "platform/ui/Mask.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Mask::OnAttached() {
    auto* rt = ComponentCast<RectTransform>(transform());
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    rt->SetClipper(this);
}

void Mask::Reflect(ComponentBuilder<Mask>& r) {
    r.FIELD(showMaskGraphic);
}

}  // namespace platform
