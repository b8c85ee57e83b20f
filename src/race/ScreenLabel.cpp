/*
 * After the frame's updates, projects a raised world point to the screen and moves the label
 * there, converting pixels to canvas units.
 */
#include "race/ScreenLabel.h"

#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

using platform::Vector3;

void ScreenLabel::LateUpdate() {
    auto* graphic = GetComponent<platform::Graphic>();
    platform::Camera* cam = platform::Camera::main();
    auto* rt = GetComponent<platform::RectTransform>();
    if (!rt || !cam || !target) {
        if (graphic) graphic->SetEnabled(false);
        return;
    }
    const Vector3 s = cam->WorldToScreenPoint(target->position() + Vector3(0.0f, height, 0.0f));
    // A point behind the camera still yields x and y, so the sign of z has to decide.
    const bool ahead = s.z > 0.0f;
    if (graphic && graphic->enabled() != ahead) graphic->SetEnabled(ahead);
    if (!ahead) return;
    float scale = 1.0f;
    if (platform::Canvas* c = rt->canvas())
        if (platform::Canvas* root = c->rootCanvas()) scale = root->scaleFactor();
    // Written as a negation so that NaN falls back to 1 too.
    if (!(scale > 0.0f)) scale = 1.0f;
    // Pixel (600, 300) at scale 2 becomes (300, 150).
    const platform::Vector2 at(s.x / scale, s.y / scale);
    if (rt->anchoredPosition() != at) rt->SetAnchoredPosition(at);
}

void ScreenLabel::Reflect(platform::ComponentBuilder<ScreenLabel>& r) {
    r.FIELD(target);
    r.FIELD(height);
}
