// The render loop's backend: draws what one camera sees into the frame (or
// into its target texture). Mesh renderers draw their MeshFilter's mesh with
// the material's colour, main texture and emission, lit by the enabled
// lights (directional, point and spot) and the ambient light, with the
// scene's fog; sprite renderers draw their sprite as a tinted quad.
// Opaque things draw first, then transparent ones far to near (sprites by
// sorting order first). The camera's clear flags, viewport rect and far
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

namespace platform {
class Camera;
class Renderer;
}  // namespace platform

namespace carpark::desktop {

class SceneRenderer {
public:
    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        int triangles = 0;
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
    struct Draw;
    void SetFrameUniforms(ShaderProgram& program, platform::Camera& camera);
    void DrawOne(const Draw& d);

    GpuResources* gpu_ = nullptr;
    ShaderProgram plain_;
    ShaderProgram textured_;
    ShaderProgram mirror_;
    ShaderProgram* current_ = nullptr;
    GLuint mainFbo_ = 0;
    int mainWidth_ = 0, mainHeight_ = 0;
    bool mainCleared_ = false;
    int frame_ = 0;
    Stats stats_;
};

}  // namespace carpark::desktop
