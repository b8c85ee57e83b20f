/*
 * Turns input fed at any moment into a state that holds still for a frame. Feeding calls such as
 * SimulateTouch, SetKey and SetMousePosition write to queues and latest values in one shared
 * InputState; BeginFrame moves these into the per-frame fields, and the getters read those. Touch
 * events that cannot share a frame stay queued for later ones, so a quick tap is still seen as a
 * press and then a release. Acceleration skips this step and is readable as soon as it is set.
 */
#include "platform/ui/Input.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/core/Time.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {
namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct FingerEvent {
    int id;
    TouchPhase phase;
    Vector2 position;
};

struct AxisState {
    float value = 0.0f;
};

struct InputState {
    std::vector<Touch> touches;
    std::vector<Touch> scratch;
    std::vector<FingerEvent> pending;
    std::vector<FingerEvent> leftover;
    // A finger enters here with its first event that has to wait, which holds back its later
    // events too and so keeps their order.
    std::vector<int> closed;   // fingers whose events wait for a later frame
    std::vector<int> touched;  // fingers given an event this frame
    std::vector<int> taken;    // fingers pressed on an overlay view, until released
    bool explicitSet = false;
    std::vector<Touch> explicitTouches;

    // raw is the latest fed state, and queuedDown and queuedUp collect the changes since the last
    // frame. BeginFrame turns them into down, up and held, which the getters read.
    std::array<bool, kKeys> raw{}, held{}, down{}, up{}, queuedDown{}, queuedUp{};
    std::string typed, typedFrame;
    // mouse is the latest fed position, mouseFrame the one this frame reports, and mousePrev the
    // one before it, kept for the mouse axes.
    Vector2 mouse, mouseFrame, mousePrev;
    Vector2 scroll, scrollFrame;
    bool mousePresent = false;
    Vector3 acceleration;
    AxisState horizontal, vertical;
};

InputState& S() {
    static InputState s;
    return s;
}

std::vector<Input::TouchTaker>& Takers() {
    // Never destroyed, like the engine's registries: a process that exits
    // without Shutdown tears its objects down after static destruction began.
    static std::vector<Input::TouchTaker>& takers = *new std::vector<Input::TouchTaker>;
    return takers;
}

size_t K(KeyCode k) {
    return static_cast<size_t>(k);
}

bool Contains(const std::vector<int>& v, int id) {
    return std::find(v.begin(), v.end(), id) != v.end();
}

// The pointer goes into the list itself, so it is good only until the list grows; ApplyEvent takes
// a new one after its push_back.
Touch* FindTouch(std::vector<Touch>& list, int id) {
    for (Touch& t : list)
        if (t.fingerId == id) return &t;
    return nullptr;
}

bool IsEnd(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// Applies one fed event to this frame's touches; false when the event must
// wait for the next frame.
bool ApplyEvent(InputState& s, const FingerEvent& e) {
    Touch* t = FindTouch(s.scratch, e.id);
    const bool first = !Contains(s.touched, e.id);
    if (first) {
        // A press for a finger that is already down restarts it in its existing slot, with a new
        // raw position and no delta.
        if (!t || e.phase == TouchPhase::Began) {
            if (!t) {
                s.scratch.push_back(Touch{});
                t = &s.scratch.back();
            }
            *t = Touch{};
            t->fingerId = e.id;
            t->position = t->rawPosition = e.position;
            t->phase = TouchPhase::Began;
            s.touched.push_back(e.id);
            // A finger that was not down presses first; whatever else was
            // fed for it follows next frame.
            return !IsEnd(e.phase);
        }
        t->deltaPosition = e.position - t->position;
        t->position = e.position;
        t->phase = e.phase;
        s.touched.push_back(e.id);
        return true;
    }
    // A second event for the finger in the same frame: moves merge into a
    // move or a release; presses and releases keep a frame of their own.
    if (t->phase == TouchPhase::Began || IsEnd(t->phase) || e.phase == TouchPhase::Began)
        return false;
    // Deltas add up over merged events: a finger at x 10 that moves to 14 and then 20 in one frame
    // reports 4 + 6 = 10.
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    // A stationary event must not hide a move already recorded for this frame.
    if (e.phase != TouchPhase::Stationary) t->phase = e.phase;
    return true;
}

void AdvanceTouches(InputState& s) {
    const float dt = Time::unscaledDeltaTime;
    // An explicit list replaces the touches for this frame, and events fed since SetTouches wait
    // for the next one. The fingers in it then carry on as if they had been fed by events: one
    // that has not ended stays down, stationary, until something releases it.
    if (s.explicitSet) {
        s.explicitSet = false;
        for (Touch& t : s.explicitTouches) {
            const Touch* old = FindTouch(s.touches, t.fingerId);
            // A zero delta counts as not given and is worked out from the finger's position last
            // frame.
            if (old && t.deltaPosition == Vector2::zero())
                t.deltaPosition = t.position - old->position;
            if (t.phase == TouchPhase::Began)
                t.rawPosition = t.position;
            else if (old)
                t.rawPosition = old->rawPosition;
            t.deltaTime = dt;
        }
        s.touches = s.explicitTouches;
        return;
    }
    s.scratch.clear();
    for (const Touch& t : s.touches) {
        // A finger that ended was reported for its one frame and is dropped here; the others start
        // out stationary until an event says otherwise.
        if (IsEnd(t.phase)) continue;
        s.scratch.push_back(t);
        s.scratch.back().phase = TouchPhase::Stationary;
        s.scratch.back().deltaPosition = Vector2::zero();
    }
    s.touched.clear();
    s.closed.clear();
    s.leftover.clear();
    for (const FingerEvent& e : s.pending) {
        // Press, move and release fed together take two frames. In the first the press applies and
        // the move is refused, so the release waits behind it. In the second the move applies and
        // the release merges into it, giving one Ended touch that carries the movement.
        if (Contains(s.closed, e.id) || !ApplyEvent(s, e)) {
            if (!Contains(s.closed, e.id)) s.closed.push_back(e.id);
            s.leftover.push_back(e);
        }
    }
    s.pending.swap(s.leftover);
    for (Touch& t : s.scratch) t.deltaTime = dt;
    s.touches.swap(s.scratch);
}

// Opposite keys cancel out, and the clamp keeps two keys for the same direction, such as D and
// RightArrow, at 1. An unknown axis name reads 0.
float RawAxis(const InputState& s, std::string_view axis) {
    auto held = [&](KeyCode k) { return s.held[K(k)] ? 1.0f : 0.0f; };
    if (axis == "Horizontal")
        return std::clamp(held(KeyCode::RightArrow) + held(KeyCode::D) - held(KeyCode::LeftArrow) -
                              held(KeyCode::A),
                          -1.0f, 1.0f);
    if (axis == "Vertical")
        return std::clamp(
            held(KeyCode::UpArrow) + held(KeyCode::W) - held(KeyCode::DownArrow) - held(KeyCode::S),
            -1.0f, 1.0f);
    return 0.0f;
}

// Moves the axis by 3 units a second, so a held key reaches full value in a third of a second.
// With dt 0.1, a value of 0.6 whose target turns to -1 snaps to 0 and ends the same frame at -0.3.
void Ease(AxisState& a, float target, float dt) {
    constexpr float kSensitivity = 3.0f;
    constexpr float kGravity = 3.0f;
    if (target != 0.0f) {
        if (a.value != 0.0f && (a.value > 0.0f) != (target > 0.0f))
            a.value = 0.0f;  // snap on reversal
        a.value = Mathf::MoveTowards(a.value, target, kSensitivity * dt);
    } else {
        a.value = Mathf::MoveTowards(a.value, 0.0f, kGravity * dt);
    }
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || static_cast<size_t>(index) >= t.size())
        throw std::out_of_range("Input::GetTouch: index out of bounds");
    return t[static_cast<size_t>(index)];
}

// The reference is to the live list, so its contents change at the next BeginFrame; copy it to
// compare frames.
const std::vector<Touch>& Input::touches() {
    return S().touches;
}

bool Input::GetKey(KeyCode key) {
    return S().held[K(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return S().down[K(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return S().up[K(key)];
}

// Mouse buttons are key codes as well, so they count here, as does a touch in the frame it ends.
bool Input::anyKey() {
    const auto& s = S();
    return std::any_of(s.held.begin(), s.held.end(), [](bool b) { return b; }) ||
           !s.touches.empty();
}

bool Input::anyKeyDown() {
    const auto& s = S();
    if (std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; })) return true;
    return std::any_of(s.touches.begin(), s.touches.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

const std::string& Input::inputString() {
    return S().typedFrame;
}

// Needs the three mouse key codes to be consecutive. The getters check the range first, as the
// clamp would otherwise answer for a neighbouring button.
static KeyCode MouseKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + std::clamp(button, 0, 2));
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button <= 2 && GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button <= 2 && GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button <= 2 && GetKeyUp(MouseKey(button));
}
Vector3 Input::mousePosition() {
    return Vector3(S().mouseFrame);
}
Vector2 Input::mouseScrollDelta() {
    return S().scrollFrame;
}
bool Input::mousePresent() {
    return S().mousePresent;
}
Vector3 Input::acceleration() {
    return S().acceleration;
}

float Input::GetAxis(std::string_view axis) {
    const auto& s = S();
    if (axis == "Horizontal") return s.horizontal.value;
    if (axis == "Vertical") return s.vertical.value;
    // Movement since the last frame, scaled and not eased: 30 units to the right read as 3.
    if (axis == "Mouse X") return (s.mouseFrame.x - s.mousePrev.x) * 0.1f;
    if (axis == "Mouse Y") return (s.mouseFrame.y - s.mousePrev.y) * 0.1f;
    return 0.0f;
}

float Input::GetAxisRaw(std::string_view axis) {
    if (axis == "Mouse X" || axis == "Mouse Y") return GetAxis(axis);
    return RawAxis(S(), axis);
}

void Input::SimulateTouch(int fingerId, TouchPhase phase, Vector2 position) {
    auto& s = S();
    // An overlay that took the press owns the finger, so its events are swallowed up to and
    // including the release, which frees the id for the game again.
    if (Contains(s.taken, fingerId)) {
        if (IsEnd(phase)) std::erase(s.taken, fingerId);
        return;
    }
    // Any first event of a finger the game does not know is a press (see
    // ApplyEvent), so it is the press that an overlay may take.
    const bool known =
        FindTouch(s.touches, fingerId) ||
        std::any_of(s.pending.begin(), s.pending.end(),
                    [fingerId](const FingerEvent& e) { return e.id == fingerId; });
    if (phase == TouchPhase::Began || !known) {
        // Takers are asked in the order they were added, and the first to accept keeps the finger
        // from the rest.
        for (const TouchTaker& take : Takers()) {
            if (!take(position)) continue;
            // A finger pressed again without a release first lets go of the game.
            if (known) s.pending.push_back({fingerId, TouchPhase::Canceled, position});
            // If the event is already an end, no release will follow, so remembering the finger
            // would swallow its next press.
            if (!IsEnd(phase)) s.taken.push_back(fingerId);
            return;
        }
    }
    s.pending.push_back({fingerId, phase, position});
}

void Input::AddTouchTaker(TouchTaker taker) {
    if (taker) Takers().push_back(std::move(taker));
}

void Input::SetTouches(const std::vector<Touch>& touches) {
    auto& s = S();
    // Events still waiting belong to the state being replaced and would otherwise be applied on
    // top of the new list.
    s.pending.clear();
    s.explicitTouches = touches;
    s.explicitSet = true;
}

int Input::Tap(Vector2 screenPosition) {
    auto& s = S();
    int id = 0;
    auto used = [&](int f) {
        if (FindTouch(s.touches, f)) return true;
        return std::any_of(s.pending.begin(), s.pending.end(),
                           [f](const FingerEvent& e) { return e.id == f; });
    };
    while (used(id)) ++id;
    SimulateTouch(id, TouchPhase::Began, screenPosition);
    // Both events may be queued at once because ApplyEvent gives the press a frame of its own; the
    // release shows in the frame after.
    SimulateTouch(id, TouchPhase::Ended, screenPosition);
    return id;
}

bool Input::TapObject(std::string_view path) {
    Vector2 centre;
    if (!RectTransformUtility::FindScreenCenter(path, centre)) return false;
    Tap(centre);
    return true;
}

void Input::SetKey(KeyCode key, bool down) {
    auto& s = S();
    const size_t k = K(key);
    // Changes are judged against raw, so repeating the same state queues nothing. A key pressed
    // and released between two frames sets both queues, and that frame reports down and up while
    // held is false.
    if (down && !s.raw[k]) s.queuedDown[k] = true;
    if (!down && s.raw[k]) s.queuedUp[k] = true;
    s.raw[k] = down;
}

void Input::TypeText(std::string_view text) {
    S().typed += text;
}

void Input::SetMouse(Vector2 position, bool leftButtonDown) {
    SetMousePosition(position);
    SetMouseButton(0, leftButtonDown);
}

void Input::SetMousePosition(Vector2 position) {
    S().mouse = position;
    S().mousePresent = true;
}

void Input::SetMouseButton(int button, bool down) {
    S().mousePresent = true;
    SetKey(MouseKey(button), down);
}

void Input::SetMouseScroll(Vector2 delta) {
    // Adds up, since several scroll steps may arrive before BeginFrame collects them.
    S().scroll += delta;
}
void Input::SetAcceleration(Vector3 g) {
    S().acceleration = g;
}

// Call once per frame, before anything reads input and after Time::unscaledDeltaTime is set, as
// touches and axes both use it. A second call would wipe the key changes and typed text of the
// first.
void Input::BeginFrame() {
    auto& s = S();
    for (size_t k = 0; k < kKeys; ++k) {
        s.down[k] = s.queuedDown[k];
        s.up[k] = s.queuedUp[k];
        s.held[k] = s.raw[k];
        s.queuedDown[k] = s.queuedUp[k] = false;
    }
    // The swap hands over the text gathered since the last frame, and the clear then drops the
    // text from the frame before.
    s.typedFrame.swap(s.typed);
    s.typed.clear();
    s.mousePrev = s.mouseFrame;
    s.mouseFrame = s.mouse;
    s.scrollFrame = s.scroll;
    s.scroll = Vector2::zero();
    AdvanceTouches(s);
    // The first touch also acts as the left button. This has to follow AdvanceTouches, which
    // settles this frame's touches, and the key loop, whose results it adds to.
    if (simulateMouseWithTouches && !s.touches.empty()) {
        const Touch& t = s.touches.front();
        const size_t m = K(KeyCode::Mouse0);
        s.down[m] = s.down[m] || t.phase == TouchPhase::Began;
        s.up[m] = s.up[m] || IsEnd(t.phase);
        // Built from raw so that a real button still held keeps the key down in the frame the
        // finger lifts.
        s.held[m] = s.raw[m] || !IsEnd(t.phase);
        s.mouseFrame = s.mouse = t.position;  // stays where the finger left it
    }
    const float dt = Time::unscaledDeltaTime;
    // Eased last, from the held keys already updated above.
    Ease(s.horizontal, RawAxis(s, "Horizontal"), dt);
    Ease(s.vertical, RawAxis(s, "Vertical"), dt);
}

void Input::Reset() {
    // Touch takers are kept outside InputState, so they stay registered through a reset.
    S() = InputState{};
    multiTouchEnabled = true;
    simulateMouseWithTouches = true;
}

}  // namespace platform
