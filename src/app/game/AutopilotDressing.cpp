/*
 * Decides when the car must stand still or slow down for things in the level other than the route.
 * Step comes first in a frame: it lets Scan refill the object lists when the level's instance id
 * changes, then answers an open prompt, and after that sees to the transporter's ramp. SpeedLimit
 * reads the gate and barrier lists which that scan filled, so before the first scan it finds
 * nothing in the way. FindDeck keeps no state and does its own search.
 */
#include "app/game/AutopilotDressing.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

#include "app/game/GroundPlane.h"
#include "dressing/CarTransporterController.h"
#include "dressing/CarTransporterPickup.h"
#include "dressing/DeckRamps.h"
#include "level/BarrierCollider.h"
#include "level/ParkingGate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Input.h"

using namespace platform;

namespace carpark {
namespace {

// The prompts a player answers, and the button that answers each.
struct Prompt {
    const char* panel;
    const char* button;
};
constexpr Prompt kPrompts[] = {
    {"LevelUI/Canvas/HUD/EngineTutorialPanel", "LevelUI/Canvas/HUD/EngineTutorialPanel/OK"},
    {"LevelUI/Canvas/HUD/AccTutorialPanel", "LevelUI/Canvas/HUD/AccTutorialPanel/OK"},
    {"LevelUI/Canvas/HUD/GearTutPanel", "LevelUI/Canvas/HUD/GearTutPanel/OK"},
    {"LevelUI/Canvas/HUD/BrakeTutorialPanel", "LevelUI/Canvas/HUD/BrakeTutorialPanel/Resume"},
};
constexpr const char* kOpenRamp = "LevelUI/Canvas/HUD/TransporterControls/OpenBottomButton";
// Lane half width a gate or barrier must be within to be in the way, m.
constexpr float kLane = 4.0f;

// The object at `path` whether shown or not, when exactly one root has its
// first name (else null: the caller then searches by path as it goes).
GameObject* FindEvenHidden(std::string_view path) {
    // The first name picks the root and the rest is looked up below it. A second root with that
    // name makes the result null, because the panel could then belong to either.
    const size_t slash = path.find('/');
    GameObject* found = nullptr;
    for (GameObject* root : GameObject::AllRoots()) {
        if (root->name != path.substr(0, slash)) continue;
        if (found) return nullptr;
        Transform* t = root->transform()->Find(path.substr(slash + 1));
        if (!t) return nullptr;
        found = t->gameObject();
    }
    return found;
}

}  // namespace

// A panel cached by Scan costs one flag check. Without one, because it was not found or is gone,
// the path is searched on each call, so a panel that turns up later is still noticed.
bool AutopilotDressing::Shown(size_t prompt) const {
    if (const GameObject* panel = panels_[prompt].get()) return panel->activeInHierarchy();
    const GameObject* o = GameObject::Find(kPrompts[prompt].panel);
    return o && o->activeInHierarchy();
}

void AutopilotDressing::Scan(const Object* level) {
    const int id = level ? level->GetInstanceID() : 0;
    // The lists hold for as long as the id stays the same, which keeps the searches below out of
    // ordinary frames.
    if (id == scannedFor_) return;
    scannedFor_ = id;
    auto refs = [](auto found, auto& into) {
        into.clear();
        for (auto* c : found) into.emplace_back(c);
    };
    refs(GameObject::FindObjectsOfType<CarTransporterPickup>(true), slots_);
    refs(GameObject::FindObjectsOfType<CarTransporterController>(), trucks_);
    refs(GameObject::FindObjectsOfType<ParkingGate>(), gates_);
    refs(GameObject::FindObjectsOfType<BarrierCollider>(), barriers_);
    static_assert(std::size(kPrompts) == kPromptCount);
    for (size_t i = 0; i < kPromptCount; ++i) panels_[i] = FindEvenHidden(kPrompts[i].panel);
}

bool AutopilotDressing::Step(const Object* level) {
    Scan(level);
    const float now = Time::unscaledTime;
    const Prompt* open = nullptr;
    // There is no break, so when several panels are open the last one in kPrompts gets the tap.
    for (size_t i = 0; i < kPromptCount; ++i)
        if (Shown(i)) open = &kPrompts[i];
    if (open) {
        if (promptSeenAt_ < 0.0f) promptSeenAt_ = now;
        // A prompt first seen at 10.0 s is tapped at about 10.8 s, and again after each further
        // half second while it stays open. The clock is unscaled so that it still runs when the
        // game's time is stopped.
        if (now - promptSeenAt_ >= readFor && now - tappedAt_ > 0.5f) {
            tappedAt_ = now;
            Input::TapObject(open->button);
        }
        return true;
    }
    // Reset only once no prompt is open, so a prompt that directly follows another is not given a
    // new reading time.
    promptSeenAt_ = -1.0f;

    // The transporter: open the lower deck's ramp, then wait for it to lie
    // down; once the deck has the car, the ramp is the truck's business.
    for (const Ref<CarTransporterPickup>& slot : slots_)
        if (slot && slot->pickedController) return false;
    for (const Ref<CarTransporterController>& ref : trucks_) {
        CarTransporterController* truck = ref.get();
        if (!truck || !truck->gameObject()->activeInHierarchy()) continue;
        // The active button is the sign that the ramp still has to be opened. The tap is repeated
        // every half second until it disappears, sharing tappedAt_ with the prompts.
        if (truck->OpenBottomButton && truck->OpenBottomButton->activeInHierarchy()) {
            if (now - tappedAt_ > 0.5f) {
                tappedAt_ = now;
                Input::TapObject(kOpenRamp);
            }
            return true;
        }
        // With the button gone the ramp may still be on its way down, and driving on now would
        // meet it halfway.
        if (const DeckRamps* ramps = truck->GetComponent<DeckRamps>(); ramps && ramps->bottomMoving()) return true;
    }
    return false;
}

// Expects a level heading of length one, since the dot products below are read as metres. The
// lowest limit among the obstacles found wins.
float AutopilotDressing::SpeedLimit(Vector3 position, Vector3 heading, float ahead) const {
    float limit = std::numeric_limits<float>::infinity();
    auto stopFor = [&](Vector3 at) {
        const Vector3 d = Flat(at) - Flat(position);
        const float along = Vector3::Dot(d, heading);
        const float side = std::fabs(Vector3::Dot(d, Vector3{heading.z, 0.0f, -heading.x}));
        // Skips what lies behind the car's centre, beside the lane, or further off than the caller
        // looks ahead. The margin and half length are added because `along` is measured from the
        // centre, not the nose.
        if (along < 0.0f || side > kLane || along > ahead + margin + halfLength) return;
        const float room = along - halfLength - margin;
        // This is v = sqrt(2 * a * d) with a braking rate of 1.5 m/s². A gate 10 m ahead leaves 10
        // - 2.2 - 2.5 = 5.3 m of room and allows about 4 m/s. Room below zero counts as zero,
        // which keeps the root valid and demands a standstill.
        limit = std::min(limit, std::sqrt(2.0f * 1.5f * std::max(0.0f, room)));
    };
    for (const Ref<ParkingGate>& ref : gates_) {
        const ParkingGate* gate = ref.get();
        if (!gate || !gate->gameObject()->activeInHierarchy() || !gate->DandatoOpen) continue;
        const Quaternion open = Quaternion::Euler(gate->open);
        // Compares the arm's present rotation with its open one, so a gate still swinging counts
        // as closed until it is within 2 degrees.
        if (Quaternion::Angle(gate->DandatoOpen->transform()->localRotation(), open) > 2.0f)
            stopFor(gate->transform()->position());
    }
    for (const Ref<BarrierCollider>& ref : barriers_) {
        const BarrierCollider* barrier = ref.get();
        if (!barrier || !barrier->gameObject()->activeInHierarchy()) continue;
        const TweenAnimation* anim = barrier->Barrier.get();
        if (!anim) continue;
        // Down once its tween has run its course; until then it is in the way.
        const Tween t = anim->tween();
        const bool down = t.IsActive() && !t.IsPlaying() && t.IsComplete();
        if (!down) stopFor(barrier->transform()->position());
    }
    return limit;
}

std::optional<AutopilotFifthWheel::Approach> AutopilotDressing::FindDeck(float runIn) {
    for (CarTransporterPickup* slot : GameObject::FindObjectsOfType<CarTransporterPickup>(true)) {
        const Transform* t = slot->transform();
        // The slot's own forward direction, laid flat, gives the line of the run. With a runIn of
        // 8 the start is 20 m behind the slot. The first slot found is used, hidden or not.
        const Vector3 along = FlatDirection(t->forward());
        // The ramp and deck behind the slot are about 12 m long.
        return AutopilotFifthWheel::Approach{t->position() - along * (runIn + 12.0f), t->position()};
    }
    return std::nullopt;
}

}  // namespace carpark
