// The root of a UI tree. A screen-space canvas covers the screen: its rect
// is the screen size divided by the scale factor (from a CanvasScaler on the
// same object, else 1), placed so that world units under it are screen
// pixels. A camera-space canvas is laid out, hit-tested and drawn like an
// overlay here; its camera only names who renders it. A world-space canvas
// keeps the rect and pose it was given and is seen through its camera.
//
// Draw and hit order: overlay and camera-space canvases above world-space
// ones, then higher sortingOrder on top, then later in the hierarchy on
// top. A canvas inside another belongs to its root's tree and order.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"

namespace platform {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    CARPARK_REFLECT(Canvas);
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    bool overrideSorting = false;
    bool pixelPerfect = false;
    std::string sortingLayerName = "Default";

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Canvas units to screen pixels.
    float scaleFactor() const;
    // The camera that turns screen points into this canvas's space: null for
    // screen-space canvases, the world camera (or the main camera) for a
    // world-space one.
    Camera* eventCamera() const;
    bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }

    // Sizes and places a root screen-space canvas for the current screen.
    void RefreshRoot();
    // Every enabled root canvas refreshed and its tree laid out.
    static void ForceUpdateCanvases();
    // The input phase's pass: every root canvas refreshed for the screen,
    // the trees laid out only when something may have left them stale since
    // the last layout (a rect transform made or filled from a file or a copy,
    // an object linked under another or taken out, a canvas switched).
    // Setters lay out what they change at once.
    static void UpdateCanvases();
    static const std::vector<Canvas*>& allCanvases();
    // Enabled root canvases, topmost first.
    static void SortedRoots(std::vector<Canvas*>& out);
    // True when `a` is drawn above `b` (both root canvases).
    static bool DrawsAbove(const Canvas* a, const Canvas* b);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnAttached() override;
};

}  // namespace platform
