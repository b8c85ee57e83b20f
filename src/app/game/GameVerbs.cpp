/*
 * Gives scripts their player-like actions and builds the text lines that report on a level.
 * AddGameVerbs registers each action as a lambda that checks its arguments and then acts through
 * Input, DrivingKeys or a method call by name; a failed action returns false with the reason in
 * error. LevelWatchLine and PoseTraceLines only read the scene, through lookups made afresh on
 * each call, so they hold no pointers across scene changes.
 */
#include "app/game/GameVerbs.h"

#include <algorithm>
#include <cstdio>

#include "level/GameControllerNEW.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehiclekit/CarController.h"

using namespace platform;

namespace carpark::script {
namespace {

// Calls a registered no-argument method on every component of the object that has it.
bool CallOnObject(const std::string& path, const char* method, std::string& error) {
    GameObject* go = GameObject::Find(path);
    // The comma expression stores the message and yields false, a form the other failure returns
    // here use too.
    if (!go) return error = "no active object \"" + path + "\"", false;
    const bool called = SendMessage(*go, method);
    if (!called) error = "\"" + path + "\" has nothing that takes " + method;
    return called;
}

// Looks the name up among KeyCode's reflected values, so the match is exact, case included:
// "Space" fits and "space" does not. Without reflection data for the enum no name is found; on
// failure out is left as it was.
bool KeyFromName(const std::string& name, KeyCode& out) {
    const EnumInfo* info = reflect_detail::FindEnum(typeid(KeyCode));
    if (!info) return false;
    for (const auto& [n, v] : info->values)
        if (n == name) {
            out = static_cast<KeyCode>(v);
            return true;
        }
    return false;
}

const char* StateName(GameControllerNEW::GameState s) {
    switch (s) {
        case GameControllerNEW::GameState::isObjective: return "isObjective";
        case GameControllerNEW::GameState::isControlSelection: return "isControlSelection";
        case GameControllerNEW::GameState::isWaitForStart: return "isWaitForStart";
        case GameControllerNEW::GameState::isGamePlay: return "isGamePlay";
        case GameControllerNEW::GameState::isPause: return "isPause";
        case GameControllerNEW::GameState::isLevelClear: return "isLevelClear";
        case GameControllerNEW::GameState::isGameOver: return "isGameOver";
        case GameControllerNEW::GameState::isLoading: return "isLoading";
    }
    return "?";
}

// A finger on the slider's handle, moved to where `value` lies on its track,
// then lifted: one step a frame, as a player's drag arrives.
bool DragSlider(const std::string& path, float value, std::string& error) {
    GameObject* go = GameObject::Find(path);
    Slider* s = go ? go->GetComponent<Slider>() : nullptr;
    if (!s || !s->isActiveAndEnabled()) return error = "no active slider \"" + path + "\"", false;
    RectTransform* handle = s->handleRect.get();
    RectTransform* track = handle ? dynamic_cast<RectTransform*>(handle->parent()) : nullptr;
    if (!track) return error = "the slider \"" + path + "\" has no handle", false;
    const float span = s->maxValue() - s->minValue();
    // Where the value lies in the slider's range, from 0 to 1: with a range of 10 to 30, 15 gives
    // 5 / 20 = 0.25 and 50 is clamped to 1. An empty range gives 0 and avoids the division by
    // zero.
    const float t = span > 0.0f ? std::clamp((value - s->minValue()) / span, 0.0f, 1.0f) : 0.0f;
    const Rect from = RectTransformUtility::GetScreenRect(handle);
    const Rect along = RectTransformUtility::GetScreenRect(track);
    const Vector2 start{from.x + from.width * 0.5f, from.y + from.height * 0.5f};
    // Only x moves, measured from the track's left edge: a track at x 100 and 200 wide with t 0.25
    // ends at 150. The finger stays at the height of the handle's centre.
    const Vector2 end{along.x + along.width * t, start.y};
    // One finger id for all three steps makes them a single touch.
    constexpr int kFinger = 8;
    Input::SimulateTouch(kFinger, TouchPhase::Began, start);
    Input::SimulateTouch(kFinger, TouchPhase::Moved, end);
    Input::SimulateTouch(kFinger, TouchPhase::Ended, end);
    return true;
}

}  // namespace

std::string LevelWatchLine() {
    auto* gc = GameObject::FindObjectOfType<GameControllerNEW>();
    if (!gc) return "";
    // The label's text when the controller has one, otherwise its own levelTime string.
    std::string timer = gc->gameTime ? gc->gameTime->text : gc->levelTime;
    std::string line = std::string("level: state ") + StateName(gc->currentState) + ", timer " + timer;
    if (gc->vehicleController) {
        char buf[48];
        std::snprintf(buf, sizeof buf, ", speed %.1f km/h", static_cast<double>(gc->vehicleController->speed));
        line += buf;
    }
    if (gc->levelFinished) line += ", cleared";
    if (gc->levelfailed) line += ", failed";
    return line;
}

std::string PoseTraceLines() {
    std::string out;
    // %a writes a float's exact value, so nothing is lost to rounding as with decimal digits: 0.5
    // comes out as 0x1p-1. The seven numbers are the position's x, y, z and the rotation's x, y,
    // z, w.
    const auto add = [&out](const char* kind, const std::string& name, const Transform* t) {
        const Vector3 p = t->position();
        const Quaternion q = t->rotation();
        char buf[256];
        std::snprintf(buf, sizeof buf, "%s %s %a %a %a %a %a %a %a\n", kind, name.c_str(), static_cast<double>(p.x),
                      static_cast<double>(p.y), static_cast<double>(p.z), static_cast<double>(q.x),
                      static_cast<double>(q.y), static_cast<double>(q.z), static_cast<double>(q.w));
        out += buf;
    };
    for (const Rigidbody* rb : GameObject::FindObjectsOfType<Rigidbody>()) add("body", rb->gameObject()->name, rb->transform());
    if (const Camera* cam = Camera::main()) add("camera", cam->gameObject()->name, cam->transform());
    return out;
}

// The key action keeps a reference to keys, hence the lifetime rule in the header. In each lambda
// the vector holds the arguments without the action's name, so tap with one path has size 1.
void AddGameVerbs(ScriptRunner& runner, DrivingKeys& keys) {
    runner.AddVerb("tap", [](const std::vector<std::string>& a, RunState&, std::string& error) {
        if (a.size() != 1) return error = "tap needs an object path", false;
        if (!Input::TapObject(a[0])) return error = "cannot tap \"" + a[0] + "\" (not found or not on screen)", false;
        return true;
    });
    runner.AddVerb("key", [&keys](const std::vector<std::string>& a, RunState&, std::string& error) {
        KeyCode k{};
        // The size test stands first so that a[1] is read only when it exists.
        if (a.size() != 2 || (a[1] != "down" && a[1] != "up"))
            return error = "key needs a key name (Escape, Space, UpArrow, A ...) and down or up", false;
        if (!KeyFromName(a[0], k)) return error = "no key named \"" + a[0] + "\"", false;
        keys.Set(k, a[1] == "down");
        return true;
    });
    runner.AddVerb("drag", [](const std::vector<std::string>& a, RunState&, std::string& error) {
        float value = 0.0f;
        if (a.size() != 2 || !ParseFloat(a[1], value)) return error = "drag needs a slider path and a value", false;
        return DragSlider(a[0], value, error);
    });
    runner.AddVerb("press", [](const std::vector<std::string>& a, RunState&, std::string& error) {
        return a.size() == 1 ? CallOnObject(a[0], "Press", error) : (error = "press needs an object path", false);
    });
    runner.AddVerb("release", [](const std::vector<std::string>& a, RunState&, std::string& error) {
        return a.size() == 1 ? CallOnObject(a[0], "Release", error) : (error = "release needs an object path", false);
    });
}

}  // namespace carpark::script
