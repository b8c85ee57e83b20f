// The device screen: size in pixels, orientation and sleep time-out.
// Changing orientation to a portrait or landscape value turns the screen at
// the end of the frame, as a phone does: width and height swap when they do
// not match the new orientation. A size set without an orientation change
// stays as it is.
#pragma once

namespace platform {

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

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
    // Off: orientation changes leave width and height alone (a desktop
    // window that keeps its size).
    static inline bool rotateWithOrientation = true;

    // Sets width and height (the desktop front end calls it on resize).
    static void SetResolution(int w, int h) {
        width = w;
        height = h;
    }
    static void SetResolution(int w, int h, bool full) {
        SetResolution(w, h);
        fullScreen = full;
    }

    // After an orientation change, swaps width and height when they
    // disagree with it (the end-of-frame hook calls it).
    static void ApplyOrientation();
    // Back to the defaults above.
    static void Reset();

private:
    static inline ScreenOrientation applied_ = ScreenOrientation::LandscapeLeft;
};

}  // namespace platform
