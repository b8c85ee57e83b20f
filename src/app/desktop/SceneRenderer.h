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
// under it, along that light. Passes into textures (mirrors) draw none. The camera's clear flags, viewport rect and far
// clip plane are honoured.
//
// A material with a "_ReflectionTex" that a mirror filled shows that
// picture where each of its pixels lies on the screen, unlit.
//
// Emission: "_EmissionColor" adds its colour, and a float "_Intensity" (the
// game's brake lights set 4 for on and 0 for off) makes the surface glow in
// its own colour in proportion, 4 being full.
#pragma once

#include <string>
#include <vector>

#include "app/desktop/GpuResources.h"
#include "platform/core/Math.h"

namespace platform {
class Camera;
class Rigidbody;
class Renderer;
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
        platform::Vector4 uvST{1, 1, 0, 0};
        bool lit = true;
        bool transparent = false;
        bool twoSided = false;
        int sortingOrder = 0;
        float distance = 0;  // to the centre of its box
        float farthest = 0;  // to the box's farthest reach (at most)
        const platform::Rigidbody* body = nullptr;  // casts a shadow as part of this moving body
        float bottom = 0;                           // lowest point of its bounds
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
    void GatherFrame(platform::Camera& camera);
    void UploadFrame(ShaderProgram& program);
    ShaderProgram& Bind(ShaderProgram& program);
    void SetCullFace(int mode);  // 0 none, 1 clockwise fronts, 2 counter-clockwise
    void DrawOne(const Draw& d);
    void DrawShadows(const std::vector<Draw>& opaque);

    GpuResources* gpu_ = nullptr;
    ShaderProgram plain_;
    ShaderProgram textured_;
    ShaderProgram mirror_;
    ShaderProgram pixelLit_;  // the two above with the pixel lights
    ShaderProgram pixelLitTextured_;
    ShaderProgram* current_ = nullptr;
    GLuint mainFbo_ = 0;
    int mainWidth_ = 0, mainHeight_ = 0;
    bool mainCleared_ = false;
    int frame_ = 0;
    int passSerial_ = 0;
    int cullState_ = -1;
    Frame frame;
    std::vector<Draw> opaque_, transparent_;  // kept between passes: no allocation per frame
    std::vector<std::pair<const platform::Rigidbody*, float>> shadowGround_;
    Stats stats_;
};

}  // namespace carpark::desktop
