// The render loop's backend: draws what one camera sees into the frame (or
// into its target texture). Mesh renderers draw their MeshFilter's mesh with
// the material's colour, main texture and emission, lit by the enabled
// lights (directional, point and spot) and the ambient light, with the
// scene's fog; sprite renderers draw their sprite as a tinted quad.
// Opaque things draw first, near to far, then transparent ones far to near
// (sprites by sorting order first).
//
// Point and spot lights are worked out per vertex, except the quality
// level's pixel lights (the first `pixelLightCount` of them), per pixel.
//
// Shadows: when the quality level has them and a directional light casts
// them, every moving body (a renderer under a Rigidbody) within the level's
// shadow distance lays a dark flattened copy of its parts on the ground
// under it, along that light. Passes into textures (mirrors) draw none. The
// camera's clear flags, viewport rect and far clip plane are honoured.
//
// A material with a "_ReflectionTex" that a mirror filled shows that
// picture where each of its pixels lies on the screen, unlit.
//
// A pass into a render texture is kept, not drawn, until its picture is
// needed. An opaque mirror drawn in the frame right after its reflection
// pass takes the picture straight from the scene: its own pixels are marked
// in the stencil and the reflected scene is drawn there, at the frame's
// resolution, in the frame's own pass (a software rasteriser then pays for
// no second target, clear and hand-over). Anything else that reads the
// texture (a see-through mirror, a mirror inside another reflection, a
// material's or sprite's texture) has the pass drawn into it first; passes
// nothing read are drawn into their textures before the UI.
//
// Emission: "_EmissionColor" adds its colour, and a float "_Intensity" (the
// game's brake lights set 4 for on and 0 for off) makes the surface glow in
// its own colour in proportion, 4 being full.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/GpuResources.h"
#include "platform/core/Math.h"

namespace platform {
class Camera;
class Rigidbody;
class Renderer;
class RenderTexture;
class Texture;
}  // namespace platform

namespace carpark::desktop {

class SceneRenderer {
public:
    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        int triangles = 0;
        int shadowCalls = 0;  // of drawCalls
    };

    bool Init(GpuResources* gpu, std::string& error);
    void Release();
    // Where cameras without a target texture draw. The frame is cleared
    // when it is first drawn to, so that a camera's own clear of the whole
    // frame is its only clear and the passes into textures before it find
    // no work pending on it.
    void SetMainTarget(GLuint fbo, int width, int height);
    // Clears the frame when no camera has drawn to it yet (before the UI).
    void ClearMainTargetOnce();
    void Render(platform::Camera& camera, const std::vector<platform::Renderer*>& visible);
    // Draws the kept passes that nothing has shown or read into their
    // textures (before the UI, which may show them).
    void DrawUnreadPasses();

    const Stats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

private:
    struct Draw {
        const GpuResources::MeshBuffers* mesh = nullptr;
        platform::Matrix4x4 model;
        platform::Color color;
        platform::Vector3 emission;
        GLuint texture = 0;
        bool mirror = false;  // texture is a reflection, sampled where the pixel is on screen
        const platform::RenderTexture* reflection = nullptr;  // drawn in the frame under this mirror
        platform::Vector4 uvST{1, 1, 0, 0};
        bool lit = true;
        bool transparent = false;
        bool twoSided = false;
        int sortingOrder = 0;
        float distance = 0;  // to the centre of its box
        float farthest = 0;  // to the box's farthest reach (at most)
        const platform::Rigidbody* body = nullptr;  // casts a shadow as part of this moving body
        float bottom = 0;                           // lowest point of its bounds
        platform::Bounds box;
    };
    // What every draw of a pass shares: camera, lights, fog.
    struct Frame {
        platform::Matrix4x4 viewProj;
        platform::Vector3 ambient;
        int dirCount = 0, localCount = 0;
        int pixelLights = 0;  // of the local lights, worked out per pixel
        float dirDir[4 * 3] = {}, dirColor[4 * 3] = {};
        float pos[8 * 3] = {}, col[8 * 3] = {}, dir[8 * 3] = {};
        float range[8] = {}, cosines[8] = {};
        platform::Vector3 cameraPos;
        int fogMode = 0;
        platform::Vector4 viewport;
        bool shadowLight = false;  // the first directional light with shadows
        platform::Vector3 shadowDir;
    };
    // A camera's pass into a render texture, as it was when the camera drew.
    struct Kept {
        std::weak_ptr<platform::RenderTexture> target;
        const platform::RenderTexture* key = nullptr;
        int frame = -1;
        int framePass = -1;  // the frame pass that may show it in place
        Frame lights;
        std::vector<Draw> opaque, transparent;
        bool invertCulling = false;
        int clearFlags = 0;
        platform::Color clearColor;
        GLint x = 0, y = 0;
        GLsizei w = 0, h = 0;
        bool inTexture = false;  // drawn into its texture
        bool shown = false;      // shown in the frame under its mirror
    };

    struct ScreenBox {
        float x0, y0, x1, y1;
        ScreenBox Cut(const ScreenBox& o) const {
            return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        }
    };
    std::optional<ScreenBox> OnScreen(const platform::Matrix4x4& viewProj,
                                      const platform::Bounds& box) const;

    void GatherFrame(platform::Camera& camera, Frame& f);
    void UploadFrame(ShaderProgram& program);
    ShaderProgram& Bind(ShaderProgram& program);
    void SetCullFace(int mode);  // 0 none, 1 clockwise fronts, 2 counter-clockwise
    // The camera's draws, opaque ones near to far, transparent ones far to near.
    void CollectDraws(platform::Camera& camera, const std::vector<platform::Renderer*>& visible,
                      bool recording, bool shadows, std::vector<Draw>& opaque,
                      std::vector<Draw>& transparent);
    // The GL texture of a texture; a render texture's kept pass is drawn into it first.
    GLuint TextureFor(const std::shared_ptr<platform::Texture>& texture);
    Kept* KeptOf(const platform::RenderTexture* texture);
    void DrawKeptIntoTexture(Kept& k);
    void Clear(int clearFlags, platform::Color color);
    void BeginDraws();
    void DrawLists(const std::vector<Draw>& opaque, const std::vector<Draw>& transparent,
                   bool shadows);
    void SetDrawUniforms(ShaderProgram& program, const Draw& d);
    void DrawMesh(const Draw& d);
    void DrawOne(const Draw& d);
    void DrawMirrorInFrame(const Draw& d, Kept& k);
    void DrawShadows(const std::vector<Draw>& opaque);

    GpuResources* gpu_ = nullptr;
    ShaderProgram plain_;
    ShaderProgram textured_;
    ShaderProgram mirror_;
    ShaderProgram pixelLit_;  // the two above with the pixel lights
    ShaderProgram pixelLitTextured_;
    ShaderProgram mirrorCover_;  // a mirror's tint and fog over the reflection drawn in place
    ShaderProgram* current_ = nullptr;
    GLuint mainFbo_ = 0;
    int mainWidth_ = 0, mainHeight_ = 0;
    bool mainCleared_ = false;
    int frame_ = 0;
    int passSerial_ = 0;
    int cullState_ = -1;
    bool invertCulling_ = false;  // of the pass being drawn
    int framePass_ = 0;           // passes into the frame so far
    GLint viewX_ = 0, viewY_ = 0;
    GLsizei viewW_ = 0, viewH_ = 0;
    Frame frame;
    std::vector<Kept> kept_;
    std::vector<Draw> mirrorOpaque_, mirrorTransparent_;  // of the reflection drawn in place
    std::vector<Draw> opaque_, transparent_;  // kept between passes: no allocation per frame
    std::vector<std::pair<const platform::Rigidbody*, float>> shadowGround_;
    Stats stats_;
};

}  // namespace carpark::desktop
