/*
 * The window front end runs the game one Step at a time. Open creates the window, GL context and
 * renderers, then starts the engine and loads the first scene; each Step queues timed input, polls
 * SDL, runs an engine frame and shows the result. Drawing happens inside Engine::Frame, through
 * the render backend and the Render hooks, into target_, an off-screen image that Present copies
 * to the window and Capture reads. Scripted input is pushed as SDL events, so it takes the same
 * way as the player's. Close undoes everything and also serves an Open that failed halfway.
 */
#include "app/desktop/DesktopApp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/desktop/GLApi.h"
#include "app/game/Game.h"
#include "app/game/GameVerbs.h"
#include "app/game/RunnerConsole.h"
#include "store/GameModes.h"
#include "store/OTD_PlayerPrefsManager.h"
#include "platform/Platform.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderLoop.h"
#include "platform/render/Screen.h"
#include "platform/sdk/AdsSimulator.h"
#include "platform/ui/RectTransformUtility.h"

using namespace platform;

namespace carpark::desktop {

namespace {

// The engine's hooks outlive an app, so they find the open one here and do nothing while this is
// null. Open refuses a second app to keep it unique.
DesktopApp* g_current = nullptr;

double Ms(uint64_t from, uint64_t to) {
    return static_cast<double>(to - from) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// The engine's hooks are added once per process and reach the open app.
// The early ones must be added before the game registers (then they run
// first in their phase) to bracket the physics step and the render phase.
struct DesktopHooks {
    static void InstallEarly() {
        static bool done = false;
        if (done) return;
        done = true;
        Engine::AddHook(Hook::FixedStep, [] {
            if (g_current) g_current->physicsStart_ = SDL_GetPerformanceCounter();
        });
        Engine::AddHook(Hook::Render, [] {
            if (g_current) g_current->drawStart_ = SDL_GetPerformanceCounter();
        });
    }
    // These run after the game's own hooks. A frame can hold several fixed steps, so the physics
    // time is added up, and Step clears it before each frame. The overlay is drawn here so that it
    // lands on top of the scene.
    static void InstallLate() {
        static bool done = false;
        if (done) return;
        done = true;
        Engine::AddHook(Hook::FixedStep, [] {
            if (g_current && g_current->physicsStart_)
                g_current->physicsAccum_ +=
                    Ms(g_current->physicsStart_, SDL_GetPerformanceCounter());
        });
        Engine::AddHook(Hook::Render, [] {
            if (!g_current) return;
            g_current->DrawOverlay();
            // GL calls return before the GPU has done the work; waiting here makes the draw time
            // include it.
            if (g_current->syncTimings_) gl::Finish();
            if (g_current->drawStart_)
                g_current->timings_.draw = Ms(g_current->drawStart_, SDL_GetPerformanceCounter());
        });
    }
};

DesktopApp::DesktopApp() {
    // The verbs must be known before Open adds script lines, as each line is checked when it is
    // added.
    script::AddGameVerbs(script_, input_.keys());
}

DesktopApp::~DesktopApp() {
    Close();
}

Vector2 DesktopApp::ImageToScreen(float x, float y) {
    // Image coordinates count down from the top and screen coordinates up from the bottom; the
    // half aims at the pixel's centre. In a height of 720, image pixel (0, 0) becomes (0.5,
    // 719.5).
    return {x + 0.5f, static_cast<float>(Screen::height) - y - 0.5f};
}

bool DesktopApp::OpenWindow(std::string& error) {
    // Without a display SDL falls back to its off-screen driver, and the game
    // would play in a window nobody sees: the window front end stops instead.
    // A driver asked for by SDL_VIDEODRIVER is taken as it is.
    const auto env = [](const char* name) {
        // A variable that is set but empty counts as not set.
        const char* v = std::getenv(name);
        return v && *v;
    };
    const bool driverAsked = env("SDL_VIDEODRIVER");
    if (!driverAsked) {
        if (!env("DISPLAY") && !env("WAYLAND_DISPLAY")) {
            error = "no display to open the window on (DISPLAY is not set); carpark_headless plays without one";
            return false;
        }
        // X only: an X display that cannot be reached fails here, not off screen.
        if (!env("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open the window on (SDL video: ") + SDL_GetError() +
                "); carpark_headless plays without one";
        return false;
    }
    // SDL returns null when no driver is running, and a std::string cannot be built from null.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverAsked && (driver == "offscreen" || driver == "dummy")) {
        error = "no display to open the window on (SDL found none); carpark_headless plays without one";
        return false;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the game draws off screen
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (options_.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow("carpark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (!window_) {
        error = std::string("SDL window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("OpenGL 3.3 context: ") + SDL_GetError();
        return false;
    }
    // The GL functions can be loaded only with a context current, which SDL_GL_CreateContext sees
    // to. The renderers' set-up comes after it.
    if (!gl::Load(error)) return false;
    SDL_GL_SetSwapInterval(0);  // FollowQuality sets it from the quality level
    if (!scene_.Init(&gpu_, error)) return false;
    std::string textError;
    // Missing text is no reason to stop: the game plays on without it, while every other failure
    // here ends the opening.
    textOk_ = text_.Init(textError);
    if (!textOk_) Debug::LogWarning("desktop: " + textError + "; texts are not drawn");
    if (!ui_.Init(&gpu_, &text_, error)) return false;
    return true;
}

// Once the window is being opened, each failure calls Close before returning, so a failed Open
// leaves nothing running and error holds the reason.
bool DesktopApp::Open(const DesktopOptions& options, std::string& error) {
    if (g_current) {
        error = "a desktop app is already open";
        return false;
    }
    options_ = options;
    pilot_.crashAt = options.crashAt;
    // The career run starts at the menu and shows each clear panel a moment.
    if (options.career) options_.scene = GameScenes::Menu;
    career_.panelSeconds = 2.0f;
    career_.onLine = [](const std::string& line) {
        std::printf("[%7.3f] %s\n", static_cast<double>(Time::unscaledTime), line.c_str());
        std::fflush(stdout);
    };
    if (!OpenWindow(error)) {
        Close();
        return false;
    }
    // Set before the engine starts, so that the hooks reach this app from the first frame on.
    g_current = this;
    DesktopHooks::InstallEarly();
    carpark::RegisterGame();
    DesktopHooks::InstallLate();
    StartupOptions so;
    so.dataDir = options.dataDir;
    so.throwAwayStore = options.fresh;
    so.seed = options.seed;
    Startup(so);
    // From here on Close has to shut the engine down as well.
    engineStarted_ = true;
    Engine::SetHeadlessDelta(options.fixedDt > 0 ? options.fixedDt : 1.0f / 60.0f);
    Screen::SetResolution(options.width, options.height, false);
    sdk::AdsSimulator::Configure([&](sdk::AdsSimulator::Settings& s) {
        s.autoClose = false;  // the player closes ads here
        s.screenWidth = options.width;
        s.screenHeight = options.height;
    });
    ads_.rewardSeconds = options.adRewardSeconds;
    // The overlay gets each pointer event first; when it returns true an ad has taken the event.
    input_.SetPointerFilter(
        [this](Vector2 p, TouchPhase phase) { return ads_.OnPointer(p, phase); });
    if (!options.hidden)
        Application::SetOpenURLHandler([](const std::string& url) { SDL_OpenURL(url.c_str()); });
    // The backend holds this app's pointer, so Close must take it out again before the app goes
    // away.
    RenderLoop::SetBackend([this](Camera& camera, const std::vector<Renderer*>& visible) {
        scene_.Render(camera, visible);
    });
    if (options.showFps) {
        // The level HUD's counter is there in every level, hidden; it is shown as each scene loads.
        SceneManager::AddSceneLoadedListener([](Scene* scene, LoadSceneMode) {
            if (!scene) return;
            for (GameObject* root : scene->GetRootGameObjects())
                if (root->name == "LevelUI")
                    if (Transform* t = root->transform()->Find("Canvas/HUD/FPS")) t->gameObject()->SetActive(true);
        });
    }
    if (!options.mute) {
        std::string audioError;
        if (!audio_.Open(44100, audioError))
            Debug::LogWarning("desktop: " + audioError + "; playing silently");
    }
    for (const script::ScriptLine& line : options.script)
        if (!script_.Add(line, error)) {
            Close();
            return false;
        }
    // Timed input is checked in full before the game starts, so a typing mistake fails at once and
    // not minutes into a run.
    for (const std::string& line : options.input) {
        std::vector<std::string> words = script::SplitArgs(line);
        float at = -1;
        if (words.size() < 2 || !script::ParseFloat(words[0], at) || at < 0) {
            error = "--input \"" + line + "\": expected \"<seconds> <what> ...\"";
            Close();
            return false;
        }
        const std::string& what = words[1];
        float x = 0, y = 0;
        // Three shapes pass: "1 tap 640 360" with a position, "1 tap Canvas/Play" with an object's
        // path, and "1 key W down". RunTimedInput tells them apart by the first word and the word
        // count alone, so a new shape needs a change there too.
        const bool xy = words.size() == 4 &&
                        (what == "tap" || what == "down" || what == "move" || what == "up") &&
                        script::ParseFloat(words[2], x) && script::ParseFloat(words[3], y);
        const bool path = words.size() == 3 && what == "tap";
        const bool key = words.size() == 4 && what == "key" &&
                         (words[3] == "down" || words[3] == "up") &&
                         SDL_GetKeyFromName(words[2].c_str()) != SDLK_UNKNOWN;
        if (!xy && !path && !key) {
            error = "--input \"" + line +
                    "\": expected tap X Y, tap PATH, down|move|up X Y or key NAME down|up";
            Close();
            return false;
        }
        // The time is cut off, so "1 key W down" is kept as at = 1 and the words key, W, down.
        timedInput_.push_back({at, std::vector<std::string>(words.begin() + 1, words.end())});
    }
    // A stable sort keeps entries of the same time in the order given; otherwise an "up" could
    // overtake its "down".
    std::stable_sort(timedInput_.begin(), timedInput_.end(),
                     [](const TimedInput& a, const TimedInput& b) { return a.at < b.at; });
    // Makes the render target and the pointer mapping before a scene loads, as target_ has no size
    // yet.
    FollowScreen();
    if (error = UnbuiltScene(options_.scene); !error.empty()) {
        Close();
        return false;
    }
    PrepareStartScene(options.scene);
    // Levels are counted from 1 in the options and from 0 in the store: level 3 is saved as 2. 0
    // or less leaves the stored choice alone.
    if (options.oneTouchLevel > 0) OTD_PlayerPrefsManager::SetSelectedLevel(options.oneTouchLevel - 1);
    Scene* loaded = SceneManager::LoadSceneNow(options_.scene);
    if (!loaded) {
        error = "scene " + std::to_string(options_.scene) + " could not be loaded";
        Close();
        return false;
    }
    // Script lines due at time 0 run now, with the scene loaded and before its first frame.
    script_.RunDue(0.0f, runState_);
    // The clock starts after loading, so the load time does not count towards the first frame.
    lastTicks_ = SDL_GetPerformanceCounter();
    return true;
}

// Keeps three sizes in step: the game's Screen, the render target and the window. requestedWidth_
// and requestedHeight_ hold the last size agreed on, which shows whether the game or the player
// made a change.
void DesktopApp::FollowScreen() {
    const int sw = std::max(1, Screen::width), sh = std::max(1, Screen::height);
    // A side of 0 is raised to 1, since a target needs at least one pixel.
    if (sw != target_.width || sh != target_.height) {
        std::string error;
        if (!GpuResources::MakeTarget(target_, sw, sh, error)) Debug::LogError("desktop: " + error);
        sdk::AdsSimulator::Configure([&](sdk::AdsSimulator::Settings& s) {
            s.screenWidth = sw;
            s.screenHeight = sh;
        });
    }
    if (sw != requestedWidth_ || sh != requestedHeight_) {
        // The game turned or sized the screen: the window follows.
        requestedWidth_ = sw;
        requestedHeight_ = sh;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        // A window that already has the size is left alone. This is the case after the player has
        // resized it, where the game's screen followed the window.
        if (ww != sw || wh != sh) SDL_SetWindowSize(window_, sw, sh);
    }
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Until the window manager has applied a new size, map as if it had.
    if (ww != requestedWidth_ || wh != requestedHeight_)
        ww = requestedWidth_, wh = requestedHeight_;
    input_.SetMapping(ww, wh, sw, sh);
}

void DesktopApp::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            done_ = true;
            // The quit is only noted, and the queue is still emptied; Step checks done_
            // afterwards.
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // FollowScreen's own SDL_SetWindowSize comes back as this event too, but with
                    // the requested size, and is ignored. A drag from 1280 x 720 to 1000 x 700
                    // differs and is taken over.
                    if (e.window.data1 != requestedWidth_ || e.window.data2 != requestedHeight_) {
                        // The player resized the window: the screen takes its size.
                        requestedWidth_ = e.window.data1;
                        requestedHeight_ = e.window.data2;
                        Screen::SetResolution(requestedWidth_, requestedHeight_);
                    }
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // A key or button let go while the window is away may never be reported here,
                    // so whatever is held is released now and cannot stick.
                    input_.ReleaseAll();
                    Engine::SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    Engine::SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    input_.ReleaseAll();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    done_ = true;
                    break;
                default:
                    break;
            }
            continue;
        }
        input_.Handle(e);
    }
}

void DesktopApp::RunTimedInput(float now) {
    // More than one entry can fall due in a frame: at 2.0 s, entries for 1.5 and 2.0 both run.
    // nextInput_ only moves forward, so each runs once; the small margin absorbs float rounding.
    while (nextInput_ < timedInput_.size() && timedInput_[nextInput_].at <= now + 1e-6f) {
        const std::vector<std::string>& w = timedInput_[nextInput_++].words;
        if (w[0] == "key") {
            PushKey(w[1], w[2] == "down");
        } else if (w.size() == 2) {
            // An object may not exist yet when its time comes, so this can only be found out now.
            // Step turns the failure into exit code 1.
            if (!PushTapObject(w[1]))
                runState_.failures.push_back("--input: cannot tap \"" + w[1] + "\"");
        } else {
            float x = 0, y = 0;  // checked when the input was read
            script::ParseFloat(w[1], x);
            script::ParseFloat(w[2], y);
            const Vector2 p = ImageToScreen(x, y);
            if (w[0] == "tap")
                PushTap(p);
            else if (w[0] == "move")
                PushMouseMove(p);
            else
                PushMouse(p, w[0] == "down");
        }
    }
}

void DesktopApp::PushMouse(Vector2 screen, bool down) {
    // SDL events carry window coordinates, so the point goes back through the mapping that
    // FollowScreen set; the input code converts it again on arrival.
    const Vector2 wp = input_.ToWindow(screen);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window_ ? SDL_GetWindowID(window_) : 0;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(wp.x));
    e.button.y = static_cast<Sint32>(std::lround(wp.y));
    SDL_PushEvent(&e);
}

void DesktopApp::PushMouseMove(Vector2 screen) {
    const Vector2 wp = input_.ToWindow(screen);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window_ ? SDL_GetWindowID(window_) : 0;
    e.motion.which = 0;
    // The motion is sent with the left button held, so down, move and up together make a drag.
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<Sint32>(std::lround(wp.x));
    e.motion.y = static_cast<Sint32>(std::lround(wp.y));
    SDL_PushEvent(&e);
}

// Both events enter the queue together, so the press and the release are normally handled in the
// same frame.
void DesktopApp::PushTap(Vector2 screen) {
    PushMouse(screen, true);
    PushMouse(screen, false);
}

bool DesktopApp::PushTapObject(const std::string& path) {
    Vector2 centre;
    // The position is looked up when the tap is made, so it follows the current layout. Nothing is
    // pushed when the object is not found.
    if (!RectTransformUtility::FindScreenCenter(path, centre)) return false;
    PushTap(centre);
    return true;
}

bool DesktopApp::PushKey(const std::string& name, bool down) {
    const SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
    if (k == SDLK_UNKNOWN) return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window_ ? SDL_GetWindowID(window_) : 0;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = k;
    // Both codes are filled in, as a real key event has both.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
    SDL_PushEvent(&e);
    return true;
}

void DesktopApp::DrawOverlay() {
    scene_.ClearMainTargetOnce();
    scene_.DrawUnreadPasses();
    // The scene passes may leave another framebuffer bound, so the target is bound again before
    // the UI is drawn.
    gl::BindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
    ui_.Begin(target_.width, target_.height, Time::frameCount);
    // The order sets what covers what: the game's canvases, then the ads, then the store notice on
    // top.
    uiItems_ = ui_.DrawCanvases();
    ads_.Draw(ui_, target_.width, target_.height);
    DrawStoreNotice();
    ui_.End();
}

void DesktopApp::DrawStoreNotice() {
    // A store that cannot save is told on screen for the whole session, as a
    // strip along the bottom above everything the game draws.
    const std::string& notice = PlayerPrefs::Notice();
    if (notice.empty()) return;
    const float w = static_cast<float>(target_.width);
    // At a height of 720 the text size is 18 and the strip 32.4 pixels high; below 480 the size
    // stays at 12.
    const int size = std::max(12, target_.height / 40);
    const Rect strip(0, 0, w, size * 1.8f);
    ui_.FillRect(strip, Color(0.55f, 0.08f, 0.08f, 0.9f));
    ui_.DrawText(notice, strip, size, 4, Color::white(), true);
}

void DesktopApp::Present() {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, target_.fbo);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, dw, dh);
    // At equal sizes the pixels are copied exactly. Otherwise, such as while the window manager
    // has yet to apply a new size, the image is stretched smoothly to fill the window.
    gl::BlitFramebuffer(0, 0, target_.width, target_.height, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT,
                        dw == target_.width && dh == target_.height ? GL_NEAREST : GL_LINEAR);
    // Framebuffer 0 was bound for drawing; putting the target back keeps later GL work out of the
    // window.
    gl::BindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
    SDL_GL_SwapWindow(window_);
}

// Returns false once the run is over; a quit seen while polling ends it without another frame.
bool DesktopApp::Step() {
    if (!window_ || done_) return false;
    const uint64_t start = SDL_GetPerformanceCounter();
    // Runs before PollEvents so that the pushed events are handled in this same frame.
    RunTimedInput(Time::unscaledTime);
    PollEvents();
    if (done_) return false;
    FollowScreen();
    // Real time waits for the display as the quality level says; a fixed
    // step runs as fast as it can.
    const int interval = options_.fixedDt > 0 ? 0 : std::clamp(QualitySettings::vSyncCount, 0, 2);
    // swapInterval_ changes only when the driver accepts the interval. If it refuses, the old
    // value stays, the next frame tries again, and a value of 0 leaves the pacing to the sleep at
    // the end.
    if (interval != swapInterval_ && SDL_GL_SetSwapInterval(interval) == 0)
        swapInterval_ = interval;
    input_.BeginFrame();
    ads_.Update(Time::unscaledTime);

    scene_.SetMainTarget(target_.fbo, target_.width, target_.height);
    scene_.ResetStats();

    float dt = options_.fixedDt;
    // The measured time is kept between 0.0001 and 0.333 s, so after a stall of 2 s the game moves
    // on by a third of a second and not in one huge step.
    if (dt <= 0) dt = std::clamp(static_cast<float>(Ms(lastTicks_, start) / 1000.0), 1e-4f, 0.333f);
    lastTicks_ = start;
    physicsAccum_ = 0;
    // Zero means "not started": the late hooks measure nothing until the early ones have set a
    // start.
    physicsStart_ = drawStart_ = 0;
    timings_.draw = 0;
    // The career run comes before the autopilot: with both options set, only the career drives.
    if (options_.career) {
        career_.Step();
        // The window stays on the last panel; a run that stopped early fails.
        if (career_.finished() && !career_.failure().empty() && !careerReported_) {
            // career_ stays finished in later frames, so the flag keeps its failure from being
            // added again each time.
            careerReported_ = true;
            runState_.failures.push_back(career_.failure());
            exitCode_ = 1;
        }
    } else if (options_.autopilot) {
        pilot_.Step();
    }
    Engine::Frame(dt);
    timings_.physics = physicsAccum_;
    sceneStats_ = scene_.stats();

    // Runs after the engine frame, so the script acts on what that frame left behind.
    script_.RunDue(Time::unscaledTime, runState_);
    if (!runState_.failures.empty()) exitCode_ = 1;
    audio_.Sync();
    if (Time::frameCount % 60 == 0) {
        gpu_.Collect();
        text_.Collect(Time::frameCount);
    }
    // The small margin is for summed float steps: sixty steps of 1/60 may end just short of 1.0.
    // The picture comes from target_, so it does not depend on the window's size, and taking it
    // ends the run.
    if (!options_.screenshot.empty() && Time::unscaledTime + 1e-4f >= options_.screenshotAfter) {
        std::string error;
        if (!SaveScreenshot(options_.screenshot, error)) {
            std::fprintf(stderr, "screenshot: %s\n", error.c_str());
            exitCode_ = 1;
        }
        done_ = true;
    }
    if (Application::isQuitRequested() || runState_.quit) done_ = true;
    if (options_.time && Time::unscaledTime + 1e-4f >= *options_.time) done_ = true;

    const uint64_t presentStart = SDL_GetPerformanceCounter();
    Present();
    const uint64_t end = SDL_GetPerformanceCounter();
    timings_.present = Ms(presentStart, end);
    timings_.frame = Ms(start, end);
    if (options_.fixedDt <= 0 && swapInterval_ == 0) {
        // Not paced by the display: keep to the frame rate asked for.
        const int fps = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
        // At 60 frames a second a frame has 16.67 ms; after 10 ms of work 6.67 are left and the
        // delay is 6, as SDL takes whole milliseconds. Under 1 ms it is not worth sleeping.
        const double left = 1000.0 / fps - timings_.frame;
        if (left > 1.0) SDL_Delay(static_cast<Uint32>(left));
    }
    return !done_;
}

int DesktopApp::Run() {
    while (Step()) {
    }
    return exitCode_;
}

RgbaImage DesktopApp::Capture() {
    RgbaImage out;
    // Without a target the result is an empty image of size 0.
    if (!target_.fbo) return out;
    out.width = target_.width;
    out.height = target_.height;
    std::vector<uint8_t> raw(static_cast<size_t>(out.width) * out.height * 4);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, target_.fbo);
    // Rows are packed without padding, as the row copy below expects.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    out.pixels.resize(raw.size());
    const size_t row = static_cast<size_t>(out.width) * 4;
    // GL delivers the bottom row first and an image file starts at the top: with 720 rows, output
    // row 0 comes from raw row 719.
    for (int y = 0; y < out.height; ++y)
        std::copy_n(&raw[static_cast<size_t>(out.height - 1 - y) * row], row,
                    &out.pixels[static_cast<size_t>(y) * row]);
    for (size_t i = 3; i < out.pixels.size(); i += 4)
        out.pixels[i] = 255;  // a screenshot is opaque
    return out;
}

bool DesktopApp::SaveScreenshot(const std::string& file, std::string& error) {
    return PngFile::Write(file, Capture(), error);
}

// Each part is released only if it exists, so this can run after a partial Open and again from the
// destructor. The engine goes first, while the app and its GL context are still there for whatever
// the shutdown touches.
void DesktopApp::Close() {
    if (engineStarted_) {
        Shutdown();
        engineStarted_ = false;
        Application::SetOpenURLHandler(nullptr);
        RenderLoop::SetBackend(nullptr);
    }
    audio_.Close();
    if (g_current == this) g_current = nullptr;
    // GPU objects belong to the context, so they are freed before it is deleted, and the context
    // goes before its window.
    if (context_) {
        GpuResources::FreeTarget(target_);
        ui_.Release();
        text_.Release();
        scene_.Release();
        gpu_.Release();
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    // With 0 SDL_WasInit reports every subsystem that is running, so SDL is shut down only if
    // something was started.
    if (SDL_WasInit(0)) SDL_Quit();
    done_ = true;
}

}  // namespace carpark::desktop
