/*
 * Works out the scale factor from the chosen mode, the screen size or DPI, and the reference
 * values.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/render/Screen.h"

namespace platform {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor;
        case ScaleMode::ConstantPhysicalSize:
            // With a default DPI of 96, a 192 DPI screen gives 2; an unknown DPI of 0 gives 1.
            return defaultSpriteDPI > 0.0f && Screen::dpi > 0.0f ? Screen::dpi / defaultSpriteDPI
                                                                 : 1.0f;
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    // Keeps zero and negative sizes away from the divisions and logarithms below.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    const float rw = screen.x / referenceResolution.x;
    const float rh = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(rw, rh);
        case ScreenMatchMode::Shrink:
            return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float t = Mathf::Clamp01(matchWidthOrHeight);
    // Averaging logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at t 0.5 give
    // 2^0 = 1, where a plain average would give 1.25. Ratios 2 and 1 give about 1.41.
    return std::exp2(Mathf::LerpUnclamped(std::log2(rw), std::log2(rh), t));
}

void CanvasScaler::Reflect(ComponentBuilder<CanvasScaler>& r) {
    platform::EnumNames<ScreenMatchMode>("MatchWidthOrHeight Expand Shrink");
    platform::EnumNames<ScaleMode>("ConstantPixelSize ScaleWithScreenSize ConstantPhysicalSize");
    r.FIELD(uiScaleMode);
    r.FIELD(scaleFactor);
    r.FIELD(referenceResolution);
    r.FIELD(screenMatchMode);
    r.FIELD(matchWidthOrHeight);
    r.FIELD(referencePixelsPerUnit);
    r.FIELD(defaultSpriteDPI);
}

}  // namespace platform
