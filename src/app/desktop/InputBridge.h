// Turns SDL's events into the engine's input: the left mouse button as
// finger 0, SDL's touch fingers as fingers 1 and up, the wheel as scroll,
// and every key as its KeyCode (Escape is the back key). Keys go through
// the runners' DrivingKeys, so the keyboard also works the on-screen
// driving controls, as the script's `key` action does.
//
// Window pixels (y down) map onto the engine's screen (y up), which may be
// a different size than the window when the window was scaled.
#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "app/game/DrivingKeys.h"
#include "platform/core/Math.h"
#include "platform/ui/Input.h"

namespace carpark::desktop {

class InputBridge {
public:
    // A pointer press, move or release about to reach the game; returning
    // true keeps it from the game (the ads overlay takes the screen).
    using PointerFilter = std::function<bool(platform::Vector2 screen, platform::TouchPhase phase)>;

    void SetMapping(int windowWidth, int windowHeight, int screenWidth, int screenHeight);
    void SetPointerFilter(PointerFilter f) { filter_ = std::move(f); }

    // Feeds one event; true when it was an input event.
    bool Handle(const SDL_Event& e);
    // Before each engine frame: keeps driving controls pressed while their
    // keys are held (a control enabled later gets pressed too).
    void BeginFrame();
    // Lets go of every finger, key and control (focus lost, shut-down).
    void ReleaseAll();

    // The key bridge the runner's script shares with the keyboard.
    DrivingKeys& keys() { return keys_; }

    platform::Vector2 ToScreen(float windowX, float windowY) const;
    platform::Vector2 ToWindow(platform::Vector2 screen) const;

    static std::optional<platform::KeyCode> KeyFromSdl(SDL_Keycode key);

private:
    void Pointer(int finger, platform::TouchPhase phase, platform::Vector2 screen);
    void Key(platform::KeyCode key, bool down);

    float scaleX_ = 1, scaleY_ = 1;
    int windowWidth_ = 1280, windowHeight_ = 720;
    PointerFilter filter_;
    bool mouseDown_ = false;
    bool mouseFiltered_ = false;
    platform::Vector2 lastMouse_;
    std::map<SDL_FingerID, int> fingers_;
    std::set<int> filteredFingers_;
    DrivingKeys keys_;
};

}  // namespace carpark::desktop
