/*
 * Drives the lifecycle of objects and the order of the frame, all on one shared EngineState.
 * Enabled behaviours sit in one list per phase, and Frame walks these between the hooks, with
 * queued destruction near the end. Leaving a list only nulls the slot, so a running pass keeps its
 * indices, and CompactLists closes the holes once the passes are over. Handlers can destroy
 * objects at will, so walks such as AwakenAll and DestroyNow hold Ref handles and test them again
 * before use.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/EngineState.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace platform {
namespace detail {
EngineState& State() {
    static EngineState s;
    return s;
}
}  // namespace detail

using detail::PhaseList;
using detail::State;

namespace {

void ListAdd(PhaseList& l, Behaviour* b, int& index) {
    index = static_cast<int>(l.items.size());
    l.items.push_back(b);
}

// Nulls the slot instead of erasing it, so a pass walking the list neither skips nor repeats a
// behaviour. Index -1 means not listed, which makes a second removal do nothing.
void ListRemove(PhaseList& l, int& index) {
    if (index < 0) return;
    l.items[static_cast<size_t>(index)] = nullptr;
    ++l.holes;
    index = -1;
}

template <class F>
void ForEachInList(PhaseList& l, F&& call) {
    // Only what was in the list when the phase began; additions wait for the next phase.
    const size_t n = l.items.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = l.items[i];
        if (b) call(b);
    }
}

std::vector<Ref<GameObject>> CollectTree(GameObject* root) {
    std::vector<Ref<GameObject>> out;
    root->ForEachInTree([&](GameObject* o) { out.emplace_back(o); });
    return out;
}

}  // namespace

// ---- lifecycle ---------------------------------------------------------

void Engine::Awaken(GameObject* root) { AwakenAll({root}); }

// Works in two passes: the first marks the active part of each tree, parents before children, and
// the second runs Awake and OnEnable component by component. An object's OnEnable can therefore
// run before the Awake of a later object.
void Engine::AwakenAll(const std::vector<GameObject*>& roots) {
    // Set the flags of every tree first, so that Awake of any object sees the
    // others (its children, its parents, the other roots of a loaded scene) active.
    std::vector<Ref<GameObject>> woken;
    woken.reserve(roots.size());
    auto mark = [&](auto& self, GameObject* o, bool parentOn) -> void {
        const bool on = parentOn && o->activeSelf_ && o->scene_ != nullptr;
        if (!on) return;
        o->activeInHierarchy_ = true;
        woken.emplace_back(o);
        for (size_t i = 0; i < o->children_.size(); ++i) self(self, o->children_[i].get(), true);
    };
    for (GameObject* root : roots) {
        const Transform* p = root->transform()->parent();
        mark(mark, root, p ? p->gameObject()->activeInHierarchy() : true);
    }
    for (const Ref<GameObject>& r : woken) {
        // Tested afresh at each step because an Awake may destroy or deactivate the object, or add
        // components, which this walk then reaches too.
        for (size_t i = 0; r && r->activeInHierarchy_ && i < r->components_.size(); ++i) {
            Component* c = r->components_[i].get();
            auto* b = ComponentCast<Behaviour>(c);
            if (!c->awoken_) {
                c->awoken_ = true;
                if (b) {
                    Ref<Behaviour> keep(b);
                    b->Awake();
                    if (!keep || !r || !r->activeInHierarchy_) continue;
                }
            }
            // An Awake that switches its behaviour off and on has already had OnEnable through
            // SetEnabled, as the object is marked active; enabledInWorld_ prevents a second call.
            if (b && b->enabled_ && !b->enabledInWorld_ && !b->destroyQueued_) OnBehaviourEnabled(b);
        }
    }
}

// Clears the flags of the whole tree before the first OnDisable, so that each handler sees its
// parents and children inactive already.
void Engine::Deactivate(GameObject* root) {
    std::vector<Ref<GameObject>> dimmed;
    auto mark = [&](auto& self, GameObject* o) -> void {
        if (!o->activeInHierarchy_) return;
        o->activeInHierarchy_ = false;
        dimmed.emplace_back(o);
        for (size_t i = 0; i < o->children_.size(); ++i) self(self, o->children_[i].get());
    };
    mark(mark, root);
    for (const Ref<GameObject>& r : dimmed) {
        for (size_t i = 0; r && i < r->components_.size(); ++i) {
            auto* b = ComponentCast<Behaviour>(r->components_[i].get());
            if (!b) continue;
            // Done for disabled behaviours too, since disabling one alone leaves its routines
            // running. Timed calls are not cancelled here but in OnComponentRemoved.
            StopRoutines(b);
            if (b->enabledInWorld_) OnBehaviourDisabled(b);
        }
    }
}

void Engine::OnBehaviourEnabled(Behaviour* b) {
    auto& s = State();
    // The flag and list slots are set before OnEnable, so an OnEnable that switches the behaviour
    // off again finds them and undoes them.
    b->enabledInWorld_ = true;
    if (b->phaseMask_ & kPhaseUpdate) ListAdd(s.update, b, b->listIndex_[0]);
    if (b->phaseMask_ & kPhaseFixedUpdate) ListAdd(s.fixed, b, b->listIndex_[1]);
    if (b->phaseMask_ & kPhaseLateUpdate) ListAdd(s.late, b, b->listIndex_[2]);
    if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        s.startQueue.emplace_back(b);
    }
    b->OnEnable();
}

void Engine::OnBehaviourDisabled(Behaviour* b) {
    auto& s = State();
    b->enabledInWorld_ = false;
    ListRemove(s.update, b->listIndex_[0]);
    ListRemove(s.fixed, b->listIndex_[1]);
    ListRemove(s.late, b->listIndex_[2]);
    b->OnDisable();
}

// Drops what the engine holds for a component about to be freed. The phase lists keep raw
// pointers, so a slot left behind would dangle.
void Engine::OnComponentRemoved(Component* c) {
    if (auto* b = ComponentCast<Behaviour>(c)) {
        auto& s = State();
        ListRemove(s.update, b->listIndex_[0]);
        ListRemove(s.fixed, b->listIndex_[1]);
        ListRemove(s.late, b->listIndex_[2]);
        StopRoutines(b);
        detail::CancelCallsOf(b);
    }
}

// Takes ownership of the tree and places it under the parent or, without one, among the roots of
// the scene (the active scene when null). A given parent makes the scene argument irrelevant.
// Awaken comes last because AwakenAll skips objects that have no scene yet.
GameObject* Engine::Adopt(std::unique_ptr<GameObject> root, Scene* scene, Transform* parent) {
    GameObject* go = root.get();
    if (parent) {
        AdoptTemplateChild(std::move(root), parent->gameObject());
    } else {
        if (!scene) scene = SceneManager::GetActiveScene();
        go->transform_->parent_ = nullptr;
        ++Transform::hierarchyVersion_;
        scene->roots_.push_back(std::move(root));
        go->ForEachInTree([&](GameObject* o) { o->scene_ = scene; });
    }
    const bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
    if (parentActive && go->activeSelf_) Awaken(go);
    return go;
}

// Hands ownership to the caller, or returns null for an object with neither parent nor scene. The
// scene_ pointers in the tree stay as they were, so a caller that moves the tree must set them, as
// DontDestroyOnLoad does.
std::unique_ptr<GameObject> Engine::Detach(GameObject* go) {
    std::unique_ptr<GameObject> owned;
    Transform* t = go->transform_;
    ++Transform::hierarchyVersion_;
    if (Transform* parent = t->parent_) {
        GameObject* p = parent->gameObject();
        for (size_t i = 0; i < p->children_.size(); ++i)
            if (p->children_[i].get() == go) {
                owned = std::move(p->children_[i]);
                p->children_.erase(p->children_.begin() + static_cast<long>(i));
                // The transform's child list matches the object's index for index, so both lose
                // the same entry.
                parent->children_.erase(parent->children_.begin() + static_cast<long>(i));
                break;
            }
        t->parent_ = nullptr;
    } else if (go->scene_) {
        // From the back: unloads destroy the last root first, so this stays linear.
        auto& roots = go->scene_->roots_;
        for (size_t i = roots.size(); i-- > 0;)
            if (roots[i].get() == go) {
                owned = std::move(roots[i]);
                roots.erase(roots.begin() + static_cast<long>(i));
                break;
            }
    }
    return owned;
}

// ---- destruction -------------------------------------------------------

void Engine::Destroy(GameObject* obj, float delay) {
    if (!obj || !obj->IsAlive() || obj->isTemplate()) return;
    if (delay > 0.0f) {
        // Due on scaled time, so a timeScale of 0 holds it back. The object is not marked as
        // queued, so a later call without delay still destroys it sooner.
        State().delayedDestroys.push_back({State().time + delay, Ref<GameObject>(obj)});
        return;
    }
    if (obj->destroyQueued_) return;
    obj->destroyQueued_ = true;
    State().destroyObjects.emplace_back(obj);
}

void Engine::Destroy(Component* c) {
    if (!c || !c->IsAlive() || c->destroyQueued_) return;
    if (ComponentCast<Transform>(c)) {
        Debug::LogError("Destroying a Transform is not allowed; destroy its GameObject instead.");
        return;
    }
    c->destroyQueued_ = true;
    State().destroyComponents.emplace_back(c);
}

void Engine::DestroyImmediate(GameObject* obj) {
    if (obj && obj->IsAlive()) DestroyNow(obj);
}

void Engine::DestroyImmediate(Component* c) {
    if (c && c->IsAlive() && !ComponentCast<Transform>(c)) DestroyComponentNow(c);
}

// Runs OnDisable over the whole tree, then OnDestroy on the behaviours that had Awake, and only
// afterwards clears the engine's lists and frees the memory. The tree is collected first, with
// handles that show which objects a handler has destroyed meanwhile.
void Engine::DestroyNow(GameObject* go) {
    std::vector<Ref<GameObject>> tree = CollectTree(go);
    if (go->activeInHierarchy_) Deactivate(go);
    for (const Ref<GameObject>& r : tree) {
        for (size_t i = 0; r && i < r->components_.size(); ++i) {
            Component* c = r->components_[i].get();
            if (auto* b = ComponentCast<Behaviour>(c); b && c->awoken_) b->OnDestroy();
        }
    }
    if (!go->IsAlive()) return;
    for (const Ref<GameObject>& r : tree)
        for (size_t i = 0; r && i < r->components_.size(); ++i) OnComponentRemoved(r->components_[i].get());
    std::unique_ptr<GameObject> owned = Detach(go);
    // Templates (prefab roots) are owned elsewhere; only scene objects are freed here.
    owned.reset();
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    if (auto* b = ComponentCast<Behaviour>(c)) {
        Ref<Behaviour> keep(b);
        if (b->enabledInWorld_) OnBehaviourDisabled(b);
        if (keep && b->awoken_) b->OnDestroy();
        if (!keep) return;
    }
    OnComponentRemoved(c);
    auto& comps = go->components_;
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == c) {
            comps.erase(comps.begin() + static_cast<long>(i));
            // castRows_ runs parallel to components_, so the same index has to go from both.
            go->castRows_.erase(go->castRows_.begin() + static_cast<long>(i));
            ++go->componentsVersion_;
            break;
        }
}

void Engine::RunDestroyQueue() {
    auto& s = State();
    if (!s.delayedDestroys.empty()) {
        // Works on a copy while the entries not yet due are put back. At time 5 an entry due at
        // 4.9 goes to the object queue and is destroyed by the loop below in the same frame.
        auto due = s.delayedDestroys;
        s.delayedDestroys.clear();
        for (auto& d : due) {
            if (!d.obj) continue;
            if (d.due <= s.time)
                Destroy(d.obj.get());
            else
                s.delayedDestroys.push_back(d);
        }
    }
    // Destruction can queue more (OnDestroy destroying others); drain until empty.
    while (!s.destroyComponents.empty() || !s.destroyObjects.empty()) {
        auto comps = std::move(s.destroyComponents);
        s.destroyComponents.clear();
        for (const Ref<Component>& c : comps)
            if (c) DestroyComponentNow(c.get());
        auto objs = std::move(s.destroyObjects);
        s.destroyObjects.clear();
        for (const Ref<GameObject>& o : objs)
            if (o) DestroyNow(o.get());
    }
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj || obj->isTemplate()) return;
    // Scenes own whole trees by their root, so the entire tree around the object moves, not just
    // the object.
    GameObject* root = obj->transform()->root()->gameObject();
    Scene* persistent = SceneManager::PersistentScene();
    if (root->scene_ == persistent) return;
    std::unique_ptr<GameObject> owned = Detach(root);
    root->ForEachInTree([&](GameObject* o) { o->scene_ = persistent; });
    persistent->roots_.push_back(std::move(owned));
}

// ---- the frame ---------------------------------------------------------

void Engine::RunStartPhase() {
    auto& s = State();
    if (s.startQueue.empty()) return;
    // A behaviour enabled by one of these Start calls lands in the emptied queue and starts next
    // frame; the phase passes skip it until started_ is set.
    std::vector<Ref<Behaviour>> queue = std::move(s.startQueue);
    s.startQueue.clear();
    for (const Ref<Behaviour>& r : queue) {
        Behaviour* b = r.get();
        if (!b) continue;
        b->startQueued_ = false;
        // One disabled since it was queued loses its place; with startQueued_ cleared above, the
        // next enable queues it again.
        if (b->started_ || !b->enabledInWorld_) continue;
        b->started_ = true;
        b->Start();
    }
}

void Engine::CompactLists() {
    auto& s = State();
    for (PhaseList* l : {&s.update, &s.fixed, &s.late}) {
        // Waits until a quarter of the slots are holes: of 100 slots, 24 holes are left alone and
        // 25 are closed. Must not run during a pass, as it moves the behaviours and rewrites their
        // indices.
        if (l->holes == 0 || l->holes * 4 < l->items.size()) continue;
        size_t w = 0;
        for (size_t r = 0; r < l->items.size(); ++r) {
            Behaviour* b = l->items[r];
            if (!b) continue;
            b->listIndex_[l->slot] = static_cast<int>(w);
            l->items[w++] = b;
        }
        l->items.resize(w);
        l->holes = 0;
    }
}

void Engine::Frame(float unscaledDelta) {
    auto& s = State();
    Time::frameCount += 1;
    // Caps game time after a hitch, while unscaled time takes the full delta: with the limit of
    // 0.3333333 that Reset sets, a 1 s frame adds 1 s unscaled but a third of a second scaled.
    const float dt = std::min(unscaledDelta, Time::maximumDeltaTime);
    const double scaled = static_cast<double>(dt) * static_cast<double>(Time::timeScale);
    s.unscaledTime += unscaledDelta;
    Time::unscaledDeltaTime = unscaledDelta;
    Time::unscaledTime = static_cast<float>(s.unscaledTime);
    Time::realtimeSinceStartup = Time::unscaledTime;

    // 1
    SceneManager::ProcessPending();
    RunHooks(Hook::SceneActivation);

    // 2
    const double target = s.time + scaled;
    const double fd = Time::fixedDeltaTime;
    if (Time::timeScale > 0.0f && fd > 0.0) {
        int steps = 0;
        // With a limit of 0.3333333 and steps of 0.02 this is 17 + 1 = 18 steps.
        const int maxSteps = static_cast<int>(std::ceil(Time::maximumDeltaTime / fd)) + 1;
        // The 1e-9 keeps rounding from putting off a step that falls exactly on the target. With
        // steps of 0.02 and frames of 1/60 s, the first frame (0.0167) takes none and the second
        // (0.0333) takes one.
        while (s.fixedTime + fd <= target + 1e-9 && steps < maxSteps) {
            ++steps;
            s.fixedTime += fd;
            Time::fixedTime = static_cast<float>(s.fixedTime);
            Time::time = Time::fixedTime;
            Time::deltaTime = static_cast<float>(fd);
            Time::inFixedTimeStep = true;
            ForEachInList(s.fixed, [](Behaviour* b) {
                // Start runs after the fixed steps of a frame, so a new behaviour gets its first
                // FixedUpdate in a later frame than its Start.
                if (b->started_) b->FixedUpdate();
            });
            RunHooks(Hook::FixedStep);
            detail::ResumeRoutines(WaitKind::FixedUpdate);
            Time::inFixedTimeStep = false;
        }
        // Drops the backlog when the step cap was hit, so later frames don't try to catch up. From
        // 0 to a target of 0.667, 18 steps reach 0.36 and fixedTime then skips to about 0.66.
        if (s.fixedTime + fd <= target) s.fixedTime = target - std::fmod(target, fd);
    }
    // The fixed steps left their own values in Time, so the frame's time and delta are set again
    // before Update.
    s.time = target;
    Time::time = static_cast<float>(s.time);
    Time::deltaTime = static_cast<float>(scaled);
    Time::smoothDeltaTime = Time::deltaTime;

    // 3
    RunHooks(Hook::Input);
    RunHooks(Hook::MainThread);
    // 4
    RunStartPhase();
    // 5
    detail::RunTimedCalls();
    // 6
    ForEachInList(s.update, [](Behaviour* b) {
        if (b->started_) b->Update();
    });
    // 7
    detail::ResumeRoutines(WaitKind::NextFrame);
    // 8
    RunHooks(Hook::Tweens);
    // 9
    ForEachInList(s.late, [](Behaviour* b) {
        if (b->started_) b->LateUpdate();
    });
    // 10
    RunHooks(Hook::Render);
    detail::ResumeRoutines(WaitKind::EndOfFrame);
    // 11
    RunDestroyQueue();
    // Runs after the destroy queue, so the holes just made count too.
    CompactLists();
    RunHooks(Hook::EndOfFrame);
}

void Engine::Advance(float seconds) {
    // Rounds to whole frames but runs at least one: at 1/60 s, 0.5 s gives 30 frames and 0 s gives
    // 1.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / headlessDelta_)));
    for (int i = 0; i < frames; ++i) Frame(headlessDelta_);
}

// ---- hooks, pause, quit, reset ----------------------------------------

void Engine::AddHook(Hook hook, std::function<void()> fn) { State().hooks[static_cast<size_t>(hook)].push_back(std::move(fn)); }

void Engine::RunHooks(Hook hook) {
    auto& list = State().hooks[static_cast<size_t>(hook)];
    for (size_t i = 0; i < list.size(); ++i) list[i]();
}

void Engine::AddResetHook(std::function<void()> fn) { State().resetHooks.push_back(std::move(fn)); }

// Takes disabled behaviours too, as long as their Awake has run, so pause and quit reach them.
std::vector<Behaviour*> Engine::AllBehaviours() {
    std::vector<Behaviour*> out;
    for (Scene* sc : SceneManager::LoadedScenes())
        for (GameObject* root : sc->GetRootGameObjects())
            root->ForEachInTree([&](GameObject* o) {
                for (const auto& c : o->components())
                    if (auto* b = ComponentCast<Behaviour>(c.get()); b && c->awoken_) out.push_back(b);
            });
    return out;
}

void Engine::SetPaused(bool paused) {
    // The hooks run on pausing only, ahead of the handlers; Quit runs its hooks after them.
    if (paused) RunHooks(Hook::Pause);
    std::vector<Ref<Behaviour>> all;
    for (Behaviour* b : AllBehaviours()) all.emplace_back(b);
    for (const Ref<Behaviour>& b : all)
        if (b) b->OnApplicationPause(paused);
}

void Engine::Quit() {
    std::vector<Ref<Behaviour>> all;
    for (Behaviour* b : AllBehaviours()) all.emplace_back(b);
    for (const Ref<Behaviour>& b : all)
        if (b) b->OnApplicationQuit();
    RunHooks(Hook::Quit);
}

void Engine::Reset() {
    auto& s = State();
    // Unload everything as a scene change would, so OnDisable/OnDestroy run.
    for (Scene* sc : SceneManager::LoadedScenes()) {
        auto roots = sc->GetRootGameObjects();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow(*it);
    }
    detail::ClearRoutines();
    detail::ClearTimedCalls();
    s.update.items.clear();
    s.update.holes = 0;
    s.fixed.items.clear();
    s.fixed.holes = 0;
    s.late.items.clear();
    s.late.holes = 0;
    s.startQueue.clear();
    s.destroyObjects.clear();
    s.destroyComponents.clear();
    s.delayedDestroys.clear();
    s.time = s.unscaledTime = s.fixedTime = 0;
    Time::deltaTime = Time::unscaledDeltaTime = Time::time = Time::unscaledTime = 0;
    Time::realtimeSinceStartup = Time::fixedTime = Time::smoothDeltaTime = 0;
    Time::fixedDeltaTime = 0.02f;
    Time::timeScale = 1.0f;
    Time::maximumDeltaTime = 0.3333333f;
    Time::frameCount = 0;
    Time::inFixedTimeStep = false;
    headlessDelta_ = 1.0f / 60.0f;
    SceneManager::Reset();
    // Comes last, so these hooks see the engine's state and Time at their start values. They stay
    // registered for the next Reset, as do the frame hooks.
    for (auto& fn : s.resetHooks) fn();
}

size_t Engine::PendingRoutines() {
    size_t n = 0;
    for (auto& r : State().routines)
        if (!r->done) ++n;
    return n;
}

size_t Engine::PendingTimedCalls() { return State().liveCalls; }

}  // namespace platform
