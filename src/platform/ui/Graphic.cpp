/*
 * Works out the colour a canvas element is drawn with and ties the element to its RectTransform,
 * keeping tint and fade apart from the public colour so that transitions never overwrite it.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform* Graphic::rectTransform() const {
    return ComponentCast<RectTransform>(transform());
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

Color Graphic::renderColor() const {
    Color c(color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a);
    // The alphas multiply: colour 0.8, tint 0.5, fade 0.5 and groups at 1 give 0.2.
    c.a *= fadeAlpha_ * CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

void Graphic::CrossFadeColor(Color target, float /*duration*/, bool /*ignoreTimeScale*/,
                             bool useAlpha) {
    // Without useAlpha the tint keeps the alpha it had.
    tint_ = Color(target.r, target.g, target.b, useAlpha ? target.a : tint_.a);
}

void Graphic::CrossFadeAlpha(float alpha, float /*duration*/, bool /*ignoreTimeScale*/) {
    fadeAlpha_ = alpha;
}

void Graphic::OnEnable() {
    // A copy placed under a live canvas is laid out before anyone reads it.
    if (RectTransform* rt = rectTransform()) rt->ForceUpdateRectTransforms();
}

void Graphic::OnAttached() {
    RectTransform* rt = rectTransform();
    // The rect must exist before SetGraphic, which records this graphic on it.
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    rt->SetGraphic(this);
}

void Graphic::Reflect(ComponentBuilder<Graphic>& r) {
    r.FIELD(color);
    r.FIELD(raycastTarget);
}

}  // namespace platform
