/*
 * Holds the parts of a canvas picture that need code: keeping the fill amount in range, sizing the
 * rect to the sprite, and naming the fields for reflection.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace platform {

static float ClampFill(float v) {
    // NaN is caught first because it fails every ordered comparison, so a clamp cannot be relied
    // on to remove it.
    return std::isnan(v) ? 0.0f : Mathf::Clamp01(v);
}

float Image::fillAmount() const {
    // Clamped on reading too, since Reflect binds fillAmount_ directly and a value set that way
    // bypasses SetFillAmount.
    return ClampFill(fillAmount_);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = ClampFill(amount);
}

void Image::SetNativeSize() {
    const std::shared_ptr<Sprite>& s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    // The anchors are brought together first so that the size delta is the whole size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({s->rect.width, s->rect.height});
}

void Image::Reflect(ComponentBuilder<Image>& r) {
    platform::EnumNames<FillMethod>("Horizontal Vertical Radial90 Radial180 Radial360");
    platform::EnumNames<Type>("Simple Sliced Tiled Filled");
    r.Base<Graphic>();
    r.FIELD(sprite);
    r.FIELD_AS("imageType", type);  // "type" names the component in scene files
    r.FIELD(fillMethod);
    r.FIELD(fillOrigin);
    r.FIELD(fillClockwise);
    r.FIELD(fillCenter);
    r.FIELD(preserveAspect);
    r.FIELD_AS("fillAmount", fillAmount_);
    r.METHOD(SetFillAmount);
    r.METHOD(SetNativeSize);
}

}  // namespace platform
