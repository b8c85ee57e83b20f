// The render phase of the frame: every enabled camera, in depth order
// (cameras drawing into textures first), culls the enabled renderers by
// layer and view volume, tells their objects they are about to be drawn and
// hands the list to the backend. Headless runs have no backend, so the same
// frame runs with nothing drawn; the desktop front end sets one.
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
};

}  // namespace platform
