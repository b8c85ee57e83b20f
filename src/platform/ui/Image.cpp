#include "platform/ui/Image.h"

#include <cmath>

#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace platform {

static float ClampFill(float v) {
    return std::isnan(v) ? 0.0f : Mathf::Clamp01(v);
}

float Image::fillAmount() const {
    return ClampFill(fillAmount_);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = ClampFill(amount);
}

void Image::SetNativeSize() {
    const std::shared_ptr<Sprite>& s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({s->rect.width, s->rect.height});
}

}  // namespace platform
