// The frame loop and the registries behind it.
//
// One Frame(dt), in order:
//  1. pending scene activations (finished async loads, loads asked for last frame)
//  2. fixed steps: FixedUpdate, the physics step hook, routines waiting for the fixed step
//  3. input hooks, then main-thread executor hooks
//  4. Start of behaviours not yet started
//  5. timed calls that are due
//  6. Update
//  7. routines waiting for a frame, seconds, real seconds, a condition, an operation or a routine
//  8. tween hooks
//  9. LateUpdate
// 10. render hooks, then routines waiting for the end of the frame
// 11. the destroy queue, then end-of-frame hooks (the preference store commits here)
// Whatever is created or enabled during a phase joins from the next phase
// that visits it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace platform {

enum class Hook {
    SceneActivation,  // phase 1, after the engine's own activations
    FixedStep,        // phase 2, once per fixed step after FixedUpdate (physics)
    Input,            // phase 3
    MainThread,       // phase 3, after input
    Tweens,           // phase 8
    Render,           // phase 10
    EndOfFrame,       // phase 11, after the destroy queue
    SceneUnloaded,    // when a single scene load has unloaded the old scenes
    Pause,            // OnApplicationPause(true) is about to be sent
    Quit,             // Quit() is about to shut down
    Count
};

class Scene;

class Engine {
public:
    // Plays one frame that took `unscaledDelta` seconds of real time.
    static void Frame(float unscaledDelta);
    // Plays frames of the headless delta until `seconds` of unscaled time passed.
    static void Advance(float seconds);
    static void SetHeadlessDelta(float dt) { headlessDelta_ = dt; }
    static float HeadlessDelta() { return headlessDelta_; }

    // Back to a clean engine: every scene and object destroyed, time at 0,
    // timed calls, routines and hooks' state cleared, reset hooks run.
    static void Reset();
    // Registered once by a subsystem; runs on every Reset (static game fields).
    static void AddResetHook(std::function<void()> fn);
    static void AddHook(Hook hook, std::function<void()> fn);

    static void SetPaused(bool paused);
    static void Quit();

    static void Destroy(GameObject* obj, float delay = 0.0f);
    static void Destroy(Component* c);
    static void DestroyImmediate(GameObject* obj);
    static void DestroyImmediate(Component* c);
    static void DontDestroyOnLoad(GameObject* obj);
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    static GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);

    // Number of routines and timed calls waiting (for tests and the runner).
    static size_t PendingRoutines();
    static size_t PendingTimedCalls();

    // Internal wiring used by GameObject, Behaviour and the scene code.
    // Places a template tree under `parent` (or at the root of `scene`, the
    // active scene when null) and wakes it if it ends up active.
    static GameObject* Adopt(std::unique_ptr<GameObject> root, Scene* scene, Transform* parent);
    static void Awaken(GameObject* root);
    static void AwakenAll(const std::vector<GameObject*>& roots);
    static void Deactivate(GameObject* root);
    static void OnBehaviourEnabled(Behaviour* b);
    static void OnBehaviourDisabled(Behaviour* b);
    static void OnComponentRemoved(Component* c);
    static Coroutine StartRoutine(Behaviour* owner, Routine routine);
    static void StopRoutine(const std::shared_ptr<RoutineState>& s);
    static void StopRoutines(Behaviour* owner);
    static void Park(Routine::Handle h, WaitKind kind, double until);
    static RoutineState* StateOf(Routine::Handle h) { return h.promise().state; }
    static void RunHooks(Hook hook);

    // Deep copy of an object tree as a new template (outside every scene),
    // references inside the tree remapped to the copies.
    static std::unique_ptr<GameObject> CloneTemplate(const GameObject* original);
    // Places a fresh template tree (a copy, or one built straight from a
    // prefab file) as Instantiate places its copy at a world pose.
    static GameObject* PlaceCopy(std::unique_ptr<GameObject> copy, Vector3 position, Quaternion rotation,
                                 Transform* parent);
    // Puts template roots into a scene without waking them (scene loads wake
    // them once all are placed).
    static void PlaceRoots(Scene* scene, std::vector<std::unique_ptr<GameObject>> roots);
    // Links a template tree under `parent`, in the parent's scene, waking nothing.
    static void AdoptTemplateChild(std::unique_ptr<GameObject> child, GameObject* parent);
    // Takes an object out of its parent or scene, handing over ownership.
    static std::unique_ptr<GameObject> Detach(GameObject* go);
    // Every live behaviour of every loaded scene, in hierarchy order.
    static std::vector<Behaviour*> AllBehaviours();

private:
    static void DestroyNow(GameObject* go);
    static void DestroyComponentNow(Component* c);
    static void RunStartPhase();
    static void RunDestroyQueue();
    static void CompactLists();
    static inline float headlessDelta_ = 1.0f / 60.0f;
};

// Free-function spellings used by game code.
inline void Destroy(GameObject* obj, float delay = 0.0f) { Engine::Destroy(obj, delay); }
inline void Destroy(Component* c) { Engine::Destroy(c); }
inline void DestroyImmediate(GameObject* obj) { Engine::DestroyImmediate(obj); }
inline void DontDestroyOnLoad(GameObject* obj) { Engine::DontDestroyOnLoad(obj); }
inline GameObject* Instantiate(const GameObject* o, Transform* parent = nullptr) { return Engine::Instantiate(o, parent); }
inline GameObject* Instantiate(const GameObject* o, Vector3 p, Quaternion r, Transform* parent = nullptr) {
    return Engine::Instantiate(o, p, r, parent);
}

}  // namespace platform
