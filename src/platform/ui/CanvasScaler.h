// How many screen pixels a canvas unit is. ScaleWithScreenSize blends the
// width ratio and the height ratio to the reference resolution on a log
// scale: matchWidthOrHeight 0 follows the width, 1 the height.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class CanvasScaler : public Behaviour {
public:
    CARPARK_REFLECT(CanvasScaler);
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;
    float defaultSpriteDPI = 96.0f;  // ConstantPhysicalSize: pixels per unit at this DPI

    float ComputeScaleFactor(Vector2 screenSize) const;
};

}  // namespace platform
