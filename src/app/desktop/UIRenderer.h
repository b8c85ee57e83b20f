// Draws the canvases' draw list over the 3D frame, in screen pixels:
// images (sprite or plain colour; simple, or filled horizontally,
// vertically or radially by their fill amount; aspect kept when asked),
// texts through the TextRenderer, each item cut to its mask box. Colours
// arrive with the button looks, fades and canvas-group alpha already
// applied. The ads overlay draws through the same primitives.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/desktop/GpuResources.h"
#include "app/desktop/TextRenderer.h"
#include "platform/core/Math.h"
#include "platform/ui/UIDrawList.h"

namespace carpark::desktop {

class UIRenderer {
public:
    // A radial or linear cut of a quad, in the quad's own 0..1 square.
    struct RadialFill {
        platform::Vector2 center;
        float startDegrees = 0;  // direction the fill starts from
        float sweepDegrees = 360;
        bool clockwise = true;
        float amount = 1;
    };

    bool Init(GpuResources* gpu, TextRenderer* text, std::string& error);
    void Release();

    // Sets up blending and the pixel space of a target `width` x `height`.
    void Begin(int width, int height, int frame);
    // Draws everything queued since Begin.
    void End();

    // Every item of the canvases' draw list; returns how many were drawn.
    int DrawCanvases();
    void DrawItem(const platform::UIDrawItem& item);

    // Overlay primitives (screen pixels, origin bottom-left).
    void FillRect(const platform::Rect& r, platform::Color c);
    // A text block placed in `box` by `alignment` (TextAnchor as int).
    void DrawText(const std::string& text, const platform::Rect& box, int pixelSize, int alignment,
                  platform::Color c, bool bold = false);

private:
    // corners: lower-left, upper-left, upper-right, lower-right; the part
    // [u0,u1] x [v0,v1] of the quad is drawn with texture coordinates
    // uv0..uv1 across it.
    void Quad(const std::array<platform::Vector2, 4>& corners, platform::Vector2 p0,
              platform::Vector2 p1, platform::Vector2 uv0, platform::Vector2 uv1, GLuint texture,
              platform::Color color, const RadialFill* fill, const platform::Rect* clip);

    // Quads queue up and go to GL in one upload at End: changing a buffer
    // that queued draws still read makes a software rasteriser finish the
    // whole frame first, once per quad.
    struct Command {
        GLint first = 0;
        GLuint texture = 0;
        platform::Color color;
        bool radial = false;
        RadialFill fill;
        bool clipped = false;
        platform::Rect clip;
    };

    GpuResources* gpu_ = nullptr;
    TextRenderer* text_ = nullptr;
    std::vector<float> vertices_;
    std::vector<Command> commands_;
    ShaderProgram program_;
    ShaderProgram radial_;
    GLuint vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
    int width_ = 0, height_ = 0, frame_ = 0;
    std::vector<platform::UIDrawItem> items_;
};

}  // namespace carpark::desktop
