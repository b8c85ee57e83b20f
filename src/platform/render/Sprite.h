// A picture cut from a texture, measured in world units through
// pixelsPerUnit. Loaded from a PNG (the whole image, pivot in the centre,
// 100 pixels per unit) or a JSON stub:
//   {"texture": "path", "rect": [x, y, w, h], "pivot": [0.5, 0.5], "pixelsPerUnit": 100}
// where rect defaults to the whole texture, or {"width", "height"} without one.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture2D.h"

namespace platform {

class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;      // in texture pixels
    Vector2 pivot;  // in pixels from the rect's bottom-left corner
    float pixelsPerUnit = 100.0f;

    // `pivotNormalized` is a fraction of the rect (0.5, 0.5 = centre).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivotNormalized, float pixelsPerUnit = 100.0f);
    // Box around the sprite in its own space (units), pivot at the origin.
    Bounds bounds() const;
    Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

    static std::shared_ptr<Sprite> LoadFile(const std::string& file);
};

}  // namespace platform
