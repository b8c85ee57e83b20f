// Conversions between screen pixels and UI rects. `cam` is the camera of
// the rect's canvas as events report it (PointerEventData::pressEventCamera):
// null for screen-space canvases, whose world units are screen pixels.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/Math.h"

namespace platform {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The point of the rect's plane under `screenPoint`, in the rect's local
    // space (relative to its pivot). False when the plane is seen edge-on.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* cam = nullptr);
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world);
    static Ray ScreenPointToRay(const Camera* cam, Vector2 screenPoint);

    // Where the rect's corners are on the screen, in pixels: lower-left,
    // upper-left, upper-right, lower-right of the rect. A world-space canvas
    // is seen through its camera. The desktop renderer draws UI with these.
    static std::array<Vector2, 4> GetScreenCorners(const RectTransform* rect);
    // The screen box around those corners.
    static Rect GetScreenRect(const RectTransform* rect);
    // The smallest axis-aligned rectangle around four corners.
    static Rect BoundingRect(const std::array<Vector2, 4>& corners);
    // The screen centre of the active object at `path`: a UI rect, or a world
    // object seen by the main camera. False when there is none to tap.
    static bool FindScreenCenter(std::string_view path, Vector2& out);
};

}  // namespace platform
