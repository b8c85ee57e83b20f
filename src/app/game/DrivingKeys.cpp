/*
 * Turns key changes into input state and into presses on the on-screen driving controls, looked up
 * in one binding table. Set is the entry point: it forwards every change to Input, updates held_,
 * and hands real changes to Drive. BeginFrame reapplies the held controls before a frame, and
 * ReleaseAll lets go through the same path as a normal key up.
 */
#include "app/game/DrivingKeys.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/vehiclekit/MobileInput.h"

using namespace platform;

namespace carpark {
namespace {

struct DrivingBinding {
    KeyCode key;
    MobileButtonType button;
};
constexpr DrivingBinding kDriving[] = {
    {KeyCode::UpArrow, MobileButtonType::Gas},      {KeyCode::W, MobileButtonType::Gas},
    {KeyCode::DownArrow, MobileButtonType::Brake},  {KeyCode::S, MobileButtonType::Brake},
    {KeyCode::LeftArrow, MobileButtonType::Left},   {KeyCode::A, MobileButtonType::Left},
    {KeyCode::RightArrow, MobileButtonType::Right}, {KeyCode::D, MobileButtonType::Right},
    {KeyCode::Space, MobileButtonType::Handbrake},
};

const DrivingBinding* DrivingFor(KeyCode k) {
    for (const DrivingBinding& b : kDriving)
        if (b.key == k) return &b;
    return nullptr;
}

void SetButtons(MobileButtonType type, bool pressed) {
    for (MobileInput* m : GameObject::FindObjectsOfType<MobileInput>()) {
        if (m->buttonType != type) continue;
        if (pressed)
            m->Press();
        else
            m->Release();
    }
}

// Clicks the button on the active object of that name; false when none.
bool ClickButton(const char* name) {
    GameObject* go = GameObject::Find(name);
    Button* b = go ? go->GetComponent<Button>() : nullptr;
    if (!b || !b->isActiveAndEnabled()) return false;
    b->Press();
    return true;
}

}  // namespace

void DrivingKeys::Set(KeyCode key, bool down) {
    Input::SetKey(key, down);
    if (down) {
        // The set drops repeats: insert reports false for a key already held, so E held down
        // clicks the engine button once, not on each repeat.
        if (!held_.insert(key).second) return;
    } else if (held_.erase(key) == 0) {
        return;
    }
    Drive(key, down);
}

// Runs after held_ has changed, so on a key up the released key is no longer among those searched:
// with W and UpArrow held, letting go of W finds UpArrow and Gas stays pressed.
void DrivingKeys::Drive(KeyCode key, bool down) {
    if (const DrivingBinding* b = DrivingFor(key)) {
        if (down) {
            SetButtons(b->button, true);
            return;
        }
        // Released only when no other key of the same control is still down.
        for (KeyCode k : held_)
            if (const DrivingBinding* o = DrivingFor(k); o && o->button == b->button) return;
        SetButtons(b->button, false);
        return;
    }
    if (down && key == KeyCode::E) ClickButton("EngineBtn");
}

void DrivingKeys::BeginFrame() {
    std::set<MobileButtonType> pressed;
    for (KeyCode k : held_)
        if (const DrivingBinding* b = DrivingFor(k)) pressed.insert(b->button);
    for (MobileButtonType t : pressed) SetButtons(t, true);
}

void DrivingKeys::ReleaseAll() {
    // Set erases from held_, which would invalidate an iterator walking it, so the loop goes over
    // a copy.
    const std::vector<KeyCode> keys(held_.begin(), held_.end());
    for (KeyCode k : keys) Set(k, false);
}

}  // namespace carpark
