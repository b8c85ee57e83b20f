// The input state the game reads each frame: touches, keys, the mouse and
// the device tilt. Front ends and tests feed it through the Simulate/Set
// calls; what they feed shows from the next frame's input phase on, and a
// down or up edge lasts exactly one frame.
//
// Touches are fed per finger. A finger fed nothing in a frame reports
// Stationary; an Ended or Canceled finger is gone the frame after. Events fed
// for one finger between two frames are spread so that every press and every
// release shows for a frame of its own (Began, then Ended the frame after),
// while moves merge into the phase they follow.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;  // where the finger went down
    Vector2 deltaPosition;
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None,
    Backspace,
    Tab,
    Return,
    Escape,  // the Android back key
    Space,
    Delete,
    KeypadEnter,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Mouse0,
    Mouse1,
    Mouse2,
    Count
};

class Input {
public:
    // ---- what the game reads --------------------------------------------
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported() { return true; }
    static inline bool multiTouchEnabled = true;
    // As on a phone, the first finger also works mouse button 0 and the
    // mouse position, so code written for the mouse answers taps. It does
    // not make the mouse present: the event system still sees a finger.
    static inline bool simulateMouseWithTouches = true;

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // Characters typed during the last frame.
    static const std::string& inputString();

    // Buttons 0 (left), 1 (right), 2 (middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    // False until a front end or test has fed the mouse: a headless run has
    // no pointer hovering anywhere.
    static bool mousePresent();

    // Tilt in g, device axes (x right, y up, z out of the screen).
    static Vector3 acceleration();

    // "Horizontal" (A/D, left/right arrows) and "Vertical" (W/S, up/down
    // arrows), -1..1. GetAxis eases towards the keys at 3 units per second
    // and snaps through zero on reversal; GetAxisRaw is -1, 0 or 1.
    // "Mouse X"/"Mouse Y" give the mouse movement of the frame in pixels
    // scaled by 0.1. Unknown names read 0.
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis);

    // ---- what front ends and tests feed ---------------------------------
    static void SimulateTouch(int fingerId, TouchPhase phase, Vector2 position);
    // The touches the next frame reports, exactly as given (a delta left at
    // zero is filled in from the finger's last position); earlier fingers not
    // listed are gone.
    static void SetTouches(const std::vector<Touch>& touches);
    // Press now, release on the next frame, with a finger nobody uses.
    // Returns the finger id.
    static int Tap(Vector2 screenPosition);
    // Taps the screen centre of the UI object at `path` ("Canvas/Panel/Button").
    // False when no active object with a rect sits there. The finger lands
    // where a player's would: on an ad banner covering that point, if any,
    // which takes the tap (true all the same; the object was on screen).
    static bool TapObject(std::string_view path);

    static void SetKey(KeyCode key, bool down);
    static void TypeText(std::string_view text);
    static void SetMouse(Vector2 position, bool leftButtonDown);
    static void SetMousePosition(Vector2 position);
    static void SetMouseButton(int button, bool down);
    static void SetMouseScroll(Vector2 delta);
    static void SetAcceleration(Vector3 g);

    // ---- engine wiring ----------------------------------------------------
    // A view the platform lays over the game's surface (an ad banner) takes
    // the fingers that press on it, as a phone's topmost view does: such a
    // finger's press, moves and release never reach the game. A finger
    // pressed elsewhere keeps reaching the game when it slides over the view.
    // The taker answers for a press at a screen point (pixels, y up). Applies
    // to fed finger events (SimulateTouch, Tap, TapObject); SetTouches stays
    // exact. Takers survive Reset.
    using TouchTaker = std::function<bool(Vector2 screenPosition)>;
    static void AddTouchTaker(TouchTaker taker);

    // Turns what was fed since the last frame into this frame's state (the
    // input phase calls it first).
    static void BeginFrame();
    static void Reset();
};

}  // namespace platform
