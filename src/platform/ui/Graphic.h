// Base of everything a canvas draws: a colour and whether it takes part in
// hit tests. A Graphic lives on a RectTransform (adding one makes it).
// Hit tests do not look at the colour: a fully transparent raycast target
// still catches touches, which is how invisible blockers work.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    CARPARK_REFLECT(Graphic);
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest canvas up the hierarchy, or null.
    Canvas* canvas() const;

    // What the renderer draws: colour times the transition tint, alpha times
    // the cross-fade alpha and the alpha of the canvas groups above.
    Color renderColor() const;
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    float fadeAlpha() const { return fadeAlpha_; }
    // Fades apply at once; the duration is kept for the call's shape.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    void OnEnable() override;

protected:
    void OnAttached() override;

private:
    Color tint_ = Color::white();
    float fadeAlpha_ = 1.0f;
};

}  // namespace platform
