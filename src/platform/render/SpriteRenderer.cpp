#include "platform/render/SpriteRenderer.h"

namespace platform {

Bounds SpriteRenderer::localBounds() const {
    if (!sprite) return Renderer::localBounds();
    Bounds b = sprite->bounds();
    if (flipX) b.center.x = -b.center.x;
    if (flipY) b.center.y = -b.center.y;
    return b;
}

}  // namespace platform
