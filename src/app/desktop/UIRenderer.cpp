/*
 * Turns UI items and overlay calls into textured quads and draws them in the order queued. Begin
 * sets the GL state, the drawing calls work out corners, texture and colour, and Quad appends six
 * vertices and one Command for each visible quad; End uploads the vertices together and issues one
 * draw per command. End relies on the vertex array and buffer that Begin bound. Positions are
 * pixels from the bottom-left, later quads cover earlier ones because depth testing is off, and
 * texture 0 stands for plain colour.
 */
#include "app/desktop/UIRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawList.h"

using namespace platform;

namespace carpark::desktop {
namespace {

// Maps pixels to clip space: on a screen 1920 wide, x = 960 gives 960 / 1920 * 2 - 1 = 0, the
// middle. aLocal passes through for the radial program's angles.
const char* kVertex = R"(#version 330 core
in vec2 aPosition;
in vec2 aLocal;
in vec2 aUv;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vUv;
void main() {
    vLocal = aLocal;
    vUv = aUv;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vLocal;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTex;
uniform vec4 uColor;
void main() {
    fragColor = texture(uTex, vUv) * uColor;
}
)";

// Radial fills cut by angle; a program of their own keeps the angle work
// off every other pixel.
const char* kRadialFragment = R"(#version 330 core
in vec2 vLocal;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec2 uFillCenter;
uniform float uFillStart;
uniform float uFillSweep;
uniform float uFillDir;
uniform float uFillAmount;
void main() {
    vec2 d = vLocal - uFillCenter;
    float a = degrees(atan(d.y, d.x));
    float from = mod((a - uFillStart) * uFillDir, 360.0);
    if (length(d) > 1e-5 && from > uFillSweep * uFillAmount) discard;
    fragColor = texture(uTex, vUv) * uColor;
}
)";

// Start direction (degrees, counter-clockwise from +x), centre and sweep of
// a radial fill for its method and origin.
UIRenderer::RadialFill RadialFor(const Image& img) {
    // Angles belong to the quad's 0..1 square, not to pixels, so in a wide image 45 degrees is
    // still the diagonal. With start 90, clockwise and sweep * amount = 90, a pixel at 45 degrees
    // lies 45 into the fill and is kept; one at 135 wraps to 315 and is discarded.
    UIRenderer::RadialFill f;
    f.clockwise = img.fillClockwise;
    f.amount = img.fillAmount();
    const int o = std::clamp(img.fillOrigin, 0, 3);
    switch (img.fillMethod) {
        case Image::FillMethod::Radial360: {
            static const float start[4] = {-90, 0, 90, 180};  // bottom, right, top, left
            f.center = {0.5f, 0.5f};
            f.startDegrees = start[o];
            f.sweepDegrees = 360;
            return f;
        }
        case Image::FillMethod::Radial180: {
            static const Vector2 centre[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float start[4] = {180, 90, 0, -90};  // clockwise starts
            f.center = centre[o];
            f.sweepDegrees = 180;
            // The table holds clockwise starts; the other way round, the fill begins at the
            // opposite end of the same half. From the bottom it runs from 180 over the top to 0,
            // or from 0 up to 180.
            f.startDegrees = f.clockwise ? start[o] : start[o] - 180;
            return f;
        }
        // Quarter fills around a corner. DrawItem handles horizontal and vertical fills itself, so
        // they do not get here.
        default: {
            static const Vector2 centre[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float start[4] = {90, 0, -90, 180};
            f.center = centre[o];
            f.sweepDegrees = 90;
            f.startDegrees = f.clockwise ? start[o] : start[o] - 90;
            return f;
        }
    }
}

}  // namespace

// Needs a current GL context. Both pointers are borrowed: Release does not free them, and they
// must outlive the drawing.
bool UIRenderer::Init(GpuResources* gpu, TextRenderer* text, std::string& error) {
    gpu_ = gpu;
    text_ = text;
    if (!program_.Build(kVertex, kFragment, error) ||
        !radial_.Build(kVertex, kRadialFragment, error))
        return false;
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Room for one quad, 6 vertices of 6 floats; End replaces the store as needed. The buffer name
    // stays the same, so the attribute pointers recorded in the vertex array keep working.
    gl::BufferData(GL_ARRAY_BUFFER, 6 * 6 * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
    // A vertex is position, local and texture coordinates, two floats each: offsets 0, 8 and 16 in
    // a stride of 24 bytes. Quad must append them in this order.
    const GLsizei stride = 6 * sizeof(float);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(2 * sizeof(float)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(4 * sizeof(float)));
    gl::BindVertexArray(0);
    return true;
}

void UIRenderer::Release() {
    program_.Release();
    radial_.Release();
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    vao_ = vbo_ = 0;
}

void UIRenderer::Begin(int width, int height, int frame) {
    width_ = width;
    height_ = height;
    frame_ = frame;
    gl::Viewport(0, 0, width, height);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    // Alpha has a source factor of one, so the target's alpha ends up as coverage: 0.5 drawn over
    // 0 gives 0.5, where the colour factors would give 0.25.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // program_ comes last and so stays in use; End relies on that when it starts with it as the
    // current program.
    for (ShaderProgram* p : {&radial_, &program_}) {
        p->Use();
        gl::Uniform2f(p->Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
        gl::Uniform1i(p->Uniform("uTex"), 0);
    }
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void UIRenderer::End() {
    if (!commands_.empty()) {
        const size_t bytes = vertices_.size() * sizeof(float);
        // A fresh store each frame: no draw of the last frame still reads it.
        capacity_ = std::max(capacity_, bytes);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr,
                       GL_STREAM_DRAW);
        gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
        ShaderProgram* current = &program_;
        for (const Command& c : commands_) {
            ShaderProgram* p = c.radial ? &radial_ : &program_;
            // Uniforms belong to the program in use, so the switch must come before they are set.
            if (p != current) {
                p->Use();
                current = p;
            }
            gl::Uniform4f(p->Uniform("uColor"), c.color.r, c.color.g, c.color.b, c.color.a);
            if (c.radial) {
                gl::Uniform2f(p->Uniform("uFillCenter"), c.fill.center.x, c.fill.center.y);
                // Clockwise runs against the counter-clockwise angles of atan.
                gl::Uniform1f(p->Uniform("uFillStart"), c.fill.startDegrees);
                gl::Uniform1f(p->Uniform("uFillDir"), c.fill.clockwise ? -1.0f : 1.0f);
                gl::Uniform1f(p->Uniform("uFillSweep"), c.fill.sweepDegrees);
                gl::Uniform1f(p->Uniform("uFillAmount"), c.fill.amount);
            }
            if (c.clipped) {
                gl::Enable(GL_SCISSOR_TEST);
                // Rounded outwards, so partly covered pixels stay: 10.4 to 20.2 becomes x = 10 and
                // width 21 - 10 = 11. GL rejects negative sizes, hence the lower limit of 0, which
                // hides the quad.
                const GLint x = static_cast<GLint>(std::floor(c.clip.x));
                const GLint y = static_cast<GLint>(std::floor(c.clip.y));
                gl::Scissor(x, y, std::max(0, static_cast<GLint>(std::ceil(c.clip.xMax())) - x),
                            std::max(0, static_cast<GLint>(std::ceil(c.clip.yMax())) - y));
            } else {
                // Without this, the box of an earlier clipped command would cut this one as well.
                gl::Disable(GL_SCISSOR_TEST);
            }
            gl::BindTexture(GL_TEXTURE_2D, c.texture ? c.texture : gpu_->WhiteTexture());
            gl::DrawArrays(GL_TRIANGLES, c.first, 6);
        }
    }
    vertices_.clear();
    commands_.clear();
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_BLEND);
    gl::BindVertexArray(0);
}

void UIRenderer::Quad(const std::array<Vector2, 4>& c, Vector2 p0, Vector2 p1, Vector2 uv0,
                      Vector2 uv1, GLuint texture, Color color, const RadialFill* fill,
                      const Rect* clip) {
    if (color.a <= 0.0f) return;
    // Walks from the lower-left corner along the bottom and left edges, so rotated items work. The
    // upper-right corner is not read: the four are taken to form a parallelogram.
    auto at = [&](float u, float v) { return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v; };
    const float us[2] = {p0.x, p1.x}, vs[2] = {p0.y, p1.y};
    const float tu[2] = {uv0.x, uv1.x}, tv[2] = {uv0.y, uv1.y};
    static const int order[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    Command cmd;
    // Counted in vertices, not floats: with two quads queued, 72 / 6 = 12.
    cmd.first = static_cast<GLint>(vertices_.size() / 6);
    for (int i = 0; i < 6; ++i) {
        const int a = order[i][0], b = order[i][1];
        const Vector2 p = at(us[a], vs[b]);
        vertices_.insert(vertices_.end(), {p.x, p.y, us[a], vs[b], tu[a], tv[b]});
    }
    cmd.texture = texture;
    cmd.color = color;
    // fill and clip are copied, since they may point to a caller's local that is gone by the time
    // End draws.
    if (fill) {
        cmd.radial = true;
        cmd.fill = *fill;
    }
    if (clip) {
        cmd.clipped = true;
        cmd.clip = *clip;
    }
    commands_.push_back(cmd);
}

int UIRenderer::DrawCanvases() {
    UIDrawList::Collect(items_);
    for (const UIDrawItem& item : items_) DrawItem(item);
    // Counts the items collected, including those DrawItem leaves out, such as empty texts.
    return static_cast<int>(items_.size());
}

void UIRenderer::DrawItem(const UIDrawItem& item) {
    const Rect* clip = item.clipped ? &item.clip : nullptr;
    const auto& c = item.corners;
    if (auto* img = dynamic_cast<Image*>(item.graphic)) {
        Vector2 p0(0, 0), p1(1, 1), uv0(0, 0), uv1(1, 1);
        GLuint tex = 0;
        const Sprite* s = img->activeSprite().get();
        if (s && s->texture) {
            tex = gpu_->TextureOf(s->texture.get());
            const float tw = static_cast<float>(s->texture->width),
                        th = static_cast<float>(s->texture->height);
            if (tw > 0 && th > 0 && s->rect.width > 0 && s->rect.height > 0) {
                // From texels to 0..1: in a texture 256 wide, a sprite from x = 64 to 96 takes u
                // from 0.25 to 0.375.
                uv0 = {s->rect.x / tw, s->rect.y / th};
                uv1 = {s->rect.xMax() / tw, s->rect.yMax() / th};
            }
        }
        if (img->preserveAspect && s && s->rect.width > 0 && s->rect.height > 0) {
            const float w = (c[3] - c[0]).magnitude(), h = (c[1] - c[0]).magnitude();
            if (w > 0 && h > 0) {
                const float want = s->rect.width / s->rect.height, have = w / h;
                if (have > want) {
                    // A quad that is too wide is narrowed around its middle: a square sprite in a
                    // 200 x 100 quad has k = 0.5 and covers 0.25 to 0.75. The other branch does
                    // the same in height.
                    const float k = want / have;
                    p0.x = 0.5f - k * 0.5f, p1.x = 0.5f + k * 0.5f;
                } else {
                    const float k = have / want;
                    p0.y = 0.5f - k * 0.5f, p1.y = 0.5f + k * 0.5f;
                }
            }
        }
        if (img->type == Image::Type::Filled) {
            const float a = img->fillAmount();
            // Must leave here: the radial shader with amount 0 would still keep pixels lying
            // exactly on the start angle.
            if (a <= 0.0f) return;
            if (img->fillMethod == Image::FillMethod::Horizontal ||
                img->fillMethod == Image::FillMethod::Vertical) {
                const bool horizontal = img->fillMethod == Image::FillMethod::Horizontal;
                // The references let the same code cut either axis. Place and texture shrink by
                // the same share, so the picture is cut off, not squeezed: 0.25 to 0.75, half
                // filled from origin 0, ends at 0.5.
                float& q0 = horizontal ? p0.x : p0.y;
                float& q1 = horizontal ? p1.x : p1.y;
                float& t0 = horizontal ? uv0.x : uv0.y;
                float& t1 = horizontal ? uv1.x : uv1.y;
                const float span = q1 - q0, tspan = t1 - t0;
                if (img->fillOrigin == 0) {
                    q1 = q0 + span * a;
                    t1 = t0 + tspan * a;
                } else {
                    q0 = q1 - span * a;
                    t0 = t1 - tspan * a;
                }
                Quad(c, p0, p1, uv0, uv1, tex, item.color, nullptr, clip);
            } else {
                const RadialFill f = RadialFor(*img);
                Quad(c, p0, p1, uv0, uv1, tex, item.color, &f, clip);
            }
            return;
        }
        Quad(c, p0, p1, uv0, uv1, tex, item.color, nullptr, clip);
        return;
    }
    if (auto* t = dynamic_cast<Text*>(item.graphic)) {
        const float bw = (c[3] - c[0]).magnitude(), bh = (c[1] - c[0]).magnitude();
        // The divisions by bw and bh below also depend on this check.
        if (bw <= 0.5f || bh <= 0.5f || t->text.empty()) return;
        const Rect local = t->rectTransform() ? t->rectTransform()->rect() : Rect();
        // Screen pixels per unit of the text's own rect, so glyphs are rasterised at their final
        // size: 300 pixels for a width of 200 gives 1.5, and font size 14 becomes 21.
        const float scale = local.width > 0 ? bw / local.width : 1.0f;
        TextRenderer::Request r;
        r.text = t->text;
        r.pixelSize = std::max(1, static_cast<int>(std::lround(t->fontSize * scale)));
        r.style = static_cast<int>(t->fontStyle);
        // Rounded to whole pixels, so a tiny change of the box can still find the same cached
        // block.
        r.boxWidth = static_cast<int>(std::lround(bw));
        r.boxHeight = static_cast<int>(std::lround(bh));
        r.alignment = static_cast<int>(t->alignment);
        r.wrap = t->horizontalOverflow == HorizontalWrapMode::Wrap;
        r.truncate = t->verticalOverflow == VerticalWrapMode::Truncate;
        r.richText = t->supportRichText;
        r.lineSpacing = t->lineSpacing;
        r.bestFit = t->resizeTextForBestFit;
        r.minSize = static_cast<int>(std::lround(t->resizeTextMinSize * scale));
        r.maxSize = static_cast<int>(std::lround(t->resizeTextMaxSize * scale));
        const TextRenderer::Block& b = text_->Get(r, frame_);
        if (!b.texture) return;
        const int column = r.alignment % 3, row = r.alignment / 3;
        // Block size as a share of the box. It may pass 1, and the text then runs over the edges:
        // centred with w = 1.2, u0 is -0.1.
        const float w = b.width / bw, h = b.height / bh;
        const float u0 = column == 0 ? 0.0f : column == 1 ? (1.0f - w) * 0.5f : 1.0f - w;
        // v runs upwards, so this is the block's top edge: with h = 0.5 the middle row gives 0.75,
        // and the block spans 0.25 to 0.75.
        const float v1 = row == 0 ? 1.0f : row == 1 ? (1.0f + h) * 0.5f : h;
        Quad(c, {u0, v1 - h}, {u0 + w, v1}, {0, 0}, {1, 1}, b.texture, item.color, nullptr, clip);
    }
}

void UIRenderer::FillRect(const Rect& r, Color color) {
    const std::array<Vector2, 4> c = {Vector2(r.x, r.y), Vector2(r.x, r.yMax()),
                                      Vector2(r.xMax(), r.yMax()), Vector2(r.xMax(), r.y)};
    Quad(c, {0, 0}, {1, 1}, {0, 0}, {1, 1}, 0, color, nullptr, nullptr);
}

void UIRenderer::DrawText(const std::string& text, const Rect& box, int pixelSize, int alignment,
                          Color color, bool bold) {
    TextRenderer::Request r;
    r.text = text;
    r.pixelSize = pixelSize;
    r.style = bold ? 1 : 0;
    r.boxWidth = static_cast<int>(box.width);
    r.boxHeight = static_cast<int>(box.height);
    r.alignment = alignment;
    // Lines beyond the box still show, and tags are drawn as plain characters. Wrapping keeps its
    // default, on, against the box width.
    r.truncate = false;
    r.richText = false;
    const TextRenderer::Block& b = text_->Get(r, frame_);
    if (!b.texture || box.width <= 0 || box.height <= 0) return;
    const int column = alignment % 3, row = alignment / 3;
    // The block keeps its pixel size and the box just places it: 80 wide, centred in a box from
    // 100 to 300, it starts at 200 - 40 = 160.
    const float x = column == 0   ? box.x
                    : column == 1 ? box.center().x - b.width * 0.5f
                                  : box.xMax() - b.width;
    const float top = row == 0   ? box.yMax()
                      : row == 1 ? box.center().y + b.height * 0.5f
                                 : box.y + b.height;
    const std::array<Vector2, 4> c = {Vector2(x, top - b.height), Vector2(x, top),
                                      Vector2(x + b.width, top),
                                      Vector2(x + b.width, top - b.height)};
    Quad(c, {0, 0}, {1, 1}, {0, 0}, {1, 1}, b.texture, color, nullptr, nullptr);
}

}  // namespace carpark::desktop
