/*
 * Supplies the sprite's box to the base class and reflects the sprite fields on top of those of
 * Renderer.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Reflection.h"

namespace platform {

Bounds SpriteRenderer::localBounds() const {
    if (!sprite) return Renderer::localBounds();
    Bounds b = sprite->bounds();
    // The pivot is the origin, so a flip only negates the centre; the size stays.
    if (flipX) b.center.x = -b.center.x;
    if (flipY) b.center.y = -b.center.y;
    return b;
}

void SpriteRenderer::Reflect(ComponentBuilder<SpriteRenderer>& r) {
    r.Base<Renderer>();
    r.FIELD(sprite);
    r.FIELD(color);
    r.FIELD(flipX);
    r.FIELD(flipY);
}

}  // namespace platform
