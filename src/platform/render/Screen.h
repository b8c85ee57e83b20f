// The device screen: size in pixels, orientation and sleep time-out.
#pragma once

namespace platform {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 160.0f;
    static inline ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    static inline int sleepTimeout = SleepTimeout::SystemSetting;
    static inline bool fullScreen = true;
    // Sets width and height (the desktop front end calls it on resize).
    static void SetResolution(int w, int h) {
        width = w;
        height = h;
    }
};

}  // namespace platform
