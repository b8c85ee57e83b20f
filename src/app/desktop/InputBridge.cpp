/*
 * Feeds SDL's mouse, touch, wheel, key and text events to the engine. Handle turns a pointer
 * position into screen pixels with the scales SetMapping stored, offers each press to the pointer
 * filter, and passes the gesture on through Pointer unless the filter took it. Keys are translated
 * by KeyFromSdl and kept in keys_. Mouse and finger state lasts between events, so that a release
 * finds its press, until ReleaseAll cancels what is held and clears it.
 */
#include "app/desktop/InputBridge.h"

using namespace platform;

namespace carpark::desktop {

// Letters, digits and function keys are mapped by their distance from the first of their run, so
// the KeyCode runs must stay as unbroken as SDL's: SDLK_c is 2 past SDLK_a and gives KeyCode::A +
// 2. A key with no match gives nullopt, and Handle drops it.
std::optional<KeyCode> InputBridge::KeyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return std::nullopt;
    }
}

void InputBridge::SetMapping(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    // Screen pixels per window unit: a 1280 wide window over a 1920 wide screen gives 1.5. A
    // window with no size gets 1, which avoids dividing by zero.
    scaleX_ = windowWidth > 0 ? static_cast<float>(screenWidth) / windowWidth : 1.0f;
    scaleY_ = windowHeight > 0 ? static_cast<float>(screenHeight) / windowHeight : 1.0f;
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
}

// With a 720 high window at scale 1, row 0 gives y 719.5 and row 719 gives 0.5.
Vector2 InputBridge::ToScreen(float wx, float wy) const {
    // Pixel centres: window row 0 is the top row, screen row 0 the bottom one.
    return {(wx + 0.5f) * scaleX_, (static_cast<float>(windowHeight_) - wy - 0.5f) * scaleY_};
}

// The inverse of ToScreen, half-pixel shift included; both scales must be non-zero.
Vector2 InputBridge::ToWindow(Vector2 s) const {
    return {s.x / scaleX_ - 0.5f, static_cast<float>(windowHeight_) - s.y / scaleY_ - 0.5f};
}

void InputBridge::Pointer(int finger, TouchPhase phase, Vector2 screen) {
    Input::SimulateTouch(finger, phase, screen);
}

bool InputBridge::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as mouse events under this id; the finger cases handle
            // those, and without this test a touch would arrive twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const Vector2 p =
                ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // Drops a release whose press is not on record, as after ReleaseAll, so the game gets
            // presses and releases in pairs.
            if (down == mouseDown_) return true;
            mouseDown_ = down;
            const TouchPhase phase = down ? TouchPhase::Began : TouchPhase::Ended;
            // The filter's answer to the press decides the whole drag; at release it is only told,
            // and its answer is ignored.
            if (down)
                mouseFiltered_ = filter_ && filter_(p, phase);
            else if (filter_ && mouseFiltered_)
                filter_(p, phase);
            lastMouse_ = p;
            if (!mouseFiltered_) Pointer(0, phase, p);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
            const Vector2 p =
                ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            lastMouse_ = p;
            if (!mouseFiltered_) Pointer(0, TouchPhase::Moved, p);
            return true;
        }
        case SDL_MOUSEWHEEL:
            Input::SetMouseScroll(
                Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come normalised to the window.
            const Vector2 screen = ToScreen(e.tfinger.x * static_cast<float>(windowWidth_),
                                            e.tfinger.y * static_cast<float>(windowHeight_));
            int finger = 0;
            if (e.type == SDL_FINGERDOWN) {
                finger = 1;
                // Takes the lowest free number from 1, as 0 is the mouse: with 1 and 3 down, a new
                // finger becomes 2.
                std::set<int> used;
                for (const auto& [id, f] : fingers_) used.insert(f);
                while (used.count(finger)) ++finger;
                fingers_[e.tfinger.fingerId] = finger;
            } else {
                auto it = fingers_.find(e.tfinger.fingerId);
                // A finger that ReleaseAll forgot while it was still down is ignored until it
                // presses again.
                if (it == fingers_.end()) return true;
                finger = it->second;
                if (e.type == SDL_FINGERUP) fingers_.erase(it);
            }
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            if (phase == TouchPhase::Began && filter_ && filter_(screen, phase))
                filteredFingers_.insert(finger);
            // Read before the number is erased below, so the lift of a filtered finger is kept
            // from the game too.
            const bool filtered = filteredFingers_.count(finger) != 0;
            if (phase == TouchPhase::Ended) {
                if (filtered && filter_) filter_(screen, phase);
                filteredFingers_.erase(finger);
            }
            if (!filtered) Pointer(finger, phase, screen);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;
            if (auto k = KeyFromSdl(e.key.keysym.sym)) Key(*k, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_TEXTINPUT:
            Input::TypeText(e.text.text);
            return true;
        default:
            return false;
    }
}

void InputBridge::Key(KeyCode key, bool down) { keys_.Set(key, down); }

void InputBridge::BeginFrame() { keys_.BeginFrame(); }

void InputBridge::ReleaseAll() {
    if (mouseDown_ && !mouseFiltered_) Input::SimulateTouch(0, TouchPhase::Canceled, lastMouse_);
    mouseDown_ = false;
    for (const auto& [id, f] : fingers_)
        if (!filteredFingers_.count(f)) Input::SimulateTouch(f, TouchPhase::Canceled, Vector2());
    fingers_.clear();
    filteredFingers_.clear();
    keys_.ReleaseAll();
}

}  // namespace carpark::desktop
