/*
 * Makes the mask the clipper of its object's RectTransform when it is attached, adding that
 * RectTransform if the object has a plain Transform.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void RectMask2D::OnAttached() {
    auto* rt = ComponentCast<RectTransform>(transform());
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    rt->SetClipper(this);
}

void RectMask2D::Reflect(ComponentBuilder<RectMask2D>& /*r*/) {}

}  // namespace platform
