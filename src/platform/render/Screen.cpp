/*
 * Swaps the screen's sides to suit a changed orientation and restores the defaults. The
 * orientation last handled is remembered, so a change is acted on once.
 */
#include "platform/render/Screen.h"

#include <utility>

namespace platform {

void Screen::ApplyOrientation() {
    if (orientation == applied_) return;
    // Stored even when rotation is off, so switching it on later does not replay an old change.
    applied_ = orientation;
    if (!rotateWithOrientation) return;
    const bool portrait = orientation == ScreenOrientation::Portrait ||
                          orientation == ScreenOrientation::PortraitUpsideDown;
    const bool landscape = orientation == ScreenOrientation::LandscapeLeft ||
                           orientation == ScreenOrientation::LandscapeRight;
    // 1280 by 720 set to Portrait becomes 720 by 1280; AutoRotation and square sizes never swap.
    if ((portrait && width > height) || (landscape && height > width)) std::swap(width, height);
}

void Screen::Reset() {
    width = 1280;
    height = 720;
    dpi = 160.0f;
    orientation = ScreenOrientation::LandscapeLeft;
    sleepTimeout = SleepTimeout::SystemSetting;
    fullScreen = true;
    rotateWithOrientation = true;
    applied_ = orientation;
}

}  // namespace platform
