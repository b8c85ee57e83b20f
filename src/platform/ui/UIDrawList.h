// What the canvases show this frame, bottom first, for a renderer: each
// visible graphic with its screen corners, the colour to draw (tint, fade
// and canvas-group alpha applied) and the screen box masks cut it to.
// Canvases come bottom to top (world-space ones first), each in hierarchy
// order, so drawing in list order paints later siblings over earlier ones.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Canvas;
class Graphic;

struct UIDrawItem {
    Graphic* graphic = nullptr;  // valid until the scene changes
    Canvas* canvas = nullptr;    // the root canvas
    // Screen pixels: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> corners{};
    Color color;
    bool clipped = false;
    Rect clip;  // when clipped
};

class UIDrawList {
public:
    static void Collect(std::vector<UIDrawItem>& out);
};

}  // namespace platform
