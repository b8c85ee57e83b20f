// Draws a sprite in the world, tinted by color; sortingOrder orders sprites
// of one sorting layer (higher in front).
#pragma once

#include <memory>

#include "platform/core/Reflect.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace platform {

class SpriteRenderer : public Renderer {
public:
    CARPARK_REFLECT(SpriteRenderer);
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // The sprite's box, mirrored about the pivot when flipped.
    Bounds localBounds() const override;
};

}  // namespace platform
