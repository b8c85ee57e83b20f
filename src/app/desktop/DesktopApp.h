// The desktop front end: an SDL2 window with an OpenGL 3.3 context running
// the engine's frame from a start scene. Each frame the game draws into an
// off-screen image of the engine's screen size (so screenshots are exact
// and a scaled window changes nothing the game sees), which is then shown
// in the window. The window follows the screen: a scene that turns the
// screen to portrait gets a portrait window; a window the user resizes
// resizes the screen.
//
// The frame: timed input and SDL events go to the engine's input, then
// Engine::Frame(dt) with dt the wall time since the last frame (or the
// fixed step), whose render phase draws every camera through the
// SceneRenderer and then the UI and the ads overlay; then the runner's
// timed actions, the sound, an eventual screenshot, and the swap.
//
// One DesktopApp at a time per process (the engine is one).
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "app/desktop/AdsOverlay.h"
#include "app/desktop/AudioOutput.h"
#include "app/desktop/DesktopOptions.h"
#include "app/desktop/GpuResources.h"
#include "app/desktop/InputBridge.h"
#include "app/desktop/PngFile.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/TextRenderer.h"
#include "app/desktop/UIRenderer.h"
#include "app/game/Autopilot.h"
#include "app/game/CareerRun.h"
#include "app/game/ScriptRunner.h"

namespace carpark::desktop {

// Where the time of the last frame went, in milliseconds.
struct FrameTimings {
    double frame = 0;    // the whole step, events to swap
    double physics = 0;  // fixed-step hooks (the physics step and its messages)
    double draw = 0;     // render phase: cameras, UI, overlay (and the GL work when synced)
    double present = 0;  // showing the image in the window
    double logic() const { return frame - physics - draw - present; }
};

class DesktopApp {
public:
    DesktopApp();
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Window, GL, engine start-up and the start scene; false with a message.
    bool Open(const DesktopOptions& options, std::string& error);
    // One frame; false once the app is done (window closed, the game quit,
    // the screenshot written, --time reached, the script's quit).
    bool Step();
    // Steps until done; the exit code: 0, or 1 when an expectation of the
    // script failed or the screenshot could not be written.
    int Run();
    void Close();

    bool isOpen() const { return window_ != nullptr; }
    int exitCode() const { return exitCode_; }
    const std::vector<std::string>& failures() const { return runState_.failures; }

    // The image of the last frame (top row first), as a screenshot has it.
    RgbaImage Capture();
    bool SaveScreenshot(const std::string& file, std::string& error);

    // Input through SDL's event queue, handled at the next Step. Screen
    // points are the engine's (pixels, y up from the bottom).
    void PushMouse(platform::Vector2 screen, bool down);
    void PushMouseMove(platform::Vector2 screen);
    void PushTap(platform::Vector2 screen);
    // Taps the screen centre of the UI or world object at `path` (found
    // from its RectTransform or through the main camera); false when it has none.
    bool PushTapObject(const std::string& path);
    // A key by SDL's name ("Up", "W", "Space", "Escape"); false for an unknown name.
    bool PushKey(const std::string& name, bool down);

    // Finish the GL work inside the draw time (for measurements).
    void SetSyncedTimings(bool on) { syncTimings_ = on; }
    const FrameTimings& timings() const { return timings_; }
    const SceneRenderer::Stats& renderStats() const { return sceneStats_; }
    int uiItemsDrawn() const { return uiItems_; }

    SDL_Window* window() const { return window_; }
    InputBridge& input() { return input_; }
    AudioOutput& audio() { return audio_; }
    AdsOverlay& ads() { return ads_; }

    // Screen point of the screenshot pixel (x right, y down from the top).
    static platform::Vector2 ImageToScreen(float x, float y);

private:
    friend struct DesktopHooks;
    bool OpenWindow(std::string& error);
    void FollowScreen();
    void PollEvents();
    void RunTimedInput(float now);
    void DrawOverlay();
    void DrawStoreNotice();
    void Present();

    struct TimedInput {
        float at = 0;
        std::vector<std::string> words;
    };

    DesktopOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GpuResources gpu_;
    SceneRenderer scene_;
    TextRenderer text_;
    UIRenderer ui_;
    InputBridge input_;
    AudioOutput audio_;
    AdsOverlay ads_;
    GpuResources::RenderTarget target_;
    script::ScriptRunner script_;
    Autopilot pilot_;
    CareerRun career_;
    bool careerReported_ = false;
    script::RunState runState_;
    std::vector<TimedInput> timedInput_;
    size_t nextInput_ = 0;
    bool textOk_ = false;
    bool done_ = false;
    bool engineStarted_ = false;
    bool syncTimings_ = false;
    int exitCode_ = 0;
    int requestedWidth_ = 0, requestedHeight_ = 0;
    int swapInterval_ = 0;
    uint64_t lastTicks_ = 0;
    FrameTimings timings_;
    SceneRenderer::Stats sceneStats_;
    int uiItems_ = 0;
    uint64_t physicsStart_ = 0, drawStart_ = 0;
    double physicsAccum_ = 0;
};

}  // namespace carpark::desktop
