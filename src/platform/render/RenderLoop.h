// The render phase of the frame: every enabled camera, in depth order
// (cameras drawing into textures first), culls the enabled renderers by
// layer and view volume, tells their objects they are about to be drawn and
// hands the list to the backend. Headless runs have no backend, so the same
// frame runs with nothing drawn; the desktop front end sets one.
//
// Without a backend a pass culls only what someone will hear of: renderers
// with will-render receivers. The first time a renderer's visibility is
// asked, the last pass is culled in full after the fact, and from then on
// every pass is.
#pragma once

#include <functional>
#include <vector>

namespace platform {

class Camera;
class Renderer;

class RenderLoop {
public:
    using Backend = std::function<void(Camera& camera, const std::vector<Renderer*>& visible)>;
    static void SetBackend(Backend backend);
    // Off: the render phase does nothing (for runs that need no culling).
    static inline bool enabled = true;

    static void RenderAll();
    static void RenderCamera(Camera& camera);
    // Enabled renderers of active objects that `camera` sees: layer in its
    // culling mask and world box inside its view volume.
    static std::vector<Renderer*> Cull(const Camera& camera);
    static Camera* current();
    // True when what a pass draws is looked at: a backend draws it, or
    // visibility has been read. Work that only feeds the picture (a
    // mirror's reflection pass) is skipped otherwise.
    static bool passesRead();

    // Called when visibility is read: culls the passes of this frame that
    // left renderers unmarked, and keeps every later pass full.
    static void MarkSkippedPass();
    static void Reset();
};

}  // namespace platform
