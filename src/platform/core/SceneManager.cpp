/*
 * Loads and unloads scenes and keeps the list of those that are live, all in one shared
 * SceneState. A load is queued for the next ProcessPending call, stepped over several such calls,
 * or done on the spot; each way builds the root objects first and then ends in Activate. Activate
 * unloads the old scenes if asked, places the new roots, wakes them and tells the listeners.
 * Because building comes before unloading, a file that fails to parse or build leaves the current
 * scenes as they were. LoadError is caught where a load or the build table is read, logged, and
 * turned into a null, a failed operation or an empty table.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"

namespace platform {

namespace {

// An asynchronous load: read, parse, build the roots in a few slices, then
// wait for activation. Progress rises with each frame's slice.
class SceneLoadOperation final : public AsyncOperation {
public:
    // The entry is held by value, so the build table can be replaced while the load is under way.
    // The loader given here is only a placeholder that stage 0 replaces before use.
    SceneLoadOperation(BuildEntry e, LoadSceneMode m) : entry(std::move(e)), mode(m), loader("") {}
    BuildEntry entry;
    LoadSceneMode mode;
    // 0 parses, 1 builds slices, 2 waits for activation, and 3 is finished, by success or failure.
    int stage = 0;
    JsonDocument doc;
    SceneLoader loader;
    // Roots built so far, and so the index where the next slice starts; it never exceeds the
    // loader's root count.
    size_t built = 0;
    // Empty until Finish hands the roots over; owned here until Activate takes them.
    std::vector<std::unique_ptr<GameObject>> roots;

    void Step();
    void Progress(float p) { SetProgress(p); }
};

// The operation of a load that cannot start: done and failed from the outset.
class RefusedLoadOperation final : public AsyncOperation {
public:
    // Failing in the constructor means it needs no Step, so StartAsync returns it without queuing
    // it.
    RefusedLoadOperation() { Fail(); }
};

// Scenes are held by unique_ptr, so a Scene pointer stays valid while the vector grows. The active
// pointer is either null or one of these scenes, so whatever removes a scene must also correct it.
struct SceneState {
    std::vector<std::unique_ptr<Scene>> scenes;
    // Kept out of the scenes list, so a Single load does not unload it and sceneCount does not
    // count it.
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    // Unset means not read yet, while an empty table means read and found faulty or without
    // scenes. A failed read is therefore not repeated on each lookup.
    std::optional<std::vector<BuildEntry>> table;
    // One slot only: a second LoadScene before the next ProcessPending replaces the first.
    std::optional<std::pair<BuildEntry, LoadSceneMode>> pending;
    std::vector<std::shared_ptr<SceneLoadOperation>> ops;
    std::vector<std::function<void(Scene*, LoadSceneMode)>> loadedListeners;
    // Shared by ordinary and persistent scenes and left alone by Reset, so handles do not repeat
    // after one.
    int nextHandle = 1;
};

// A local static is built on first call, so code running during static initialisation can use it
// too.
SceneState& SS() {
    static SceneState s;
    return s;
}

// Makes an empty scene when none is active, so callers get a non-null pointer. The new scene joins
// the list and counts in sceneCount.
Scene* EnsureActive() {
    SceneState& s = SS();
    if (!s.active) {
        auto sc = std::make_unique<Scene>();
        sc->name = "Untitled";
        sc->handle = s.nextHandle++;
        s.active = sc.get();
        s.scenes.push_back(std::move(sc));
    }
    return s.active;
}

// {"scenes": [{"index": 0, "name": "Boot", "file": "scenes/Boot.json"}, ...]}.
// A fault anywhere rejects the whole table with one message naming the entry.
std::vector<BuildEntry> ParseBuildTable(const JsonValue& doc) {
    // Always throws, and the checks below rely on that: after a failed test the code goes on to
    // dereference the iterator. A negative index in the third entry gives "build.json:
    // /scenes/2/index: expected a whole number 0..2147483647".
    auto fail = [](const std::string& where, const std::string& expected) {
        throw LoadError("build.json: " + where + ": expected " + expected);
    };
    if (!doc.is_object()) fail("/", "an object with \"scenes\"");
    auto scenes = doc.find("scenes");
    if (scenes == doc.end() || !scenes->is_array()) fail("/scenes", "an array of {\"index\", \"name\", \"file\"}");
    std::vector<BuildEntry> out;
    for (size_t i = 0; i < scenes->size(); ++i) {
        const JsonValue& e = (*scenes)[i];
        const std::string where = "/scenes/" + std::to_string(i);
        if (!e.is_object()) fail(where, "an entry {\"index\", \"name\", \"file\"}");
        BuildEntry entry;
        auto index = e.find("index");
        if (index == e.end()) fail(where, "\"index\": a build index");
        // Compared as a whole number before it is narrowed: 1e20 or 2.5 is no index.
        if (!index->is_number_integer() || index->get<int64_t>() < 0 ||
            index->get<int64_t>() > std::numeric_limits<int>::max())
            fail(where + "/index", "a whole number 0.." + std::to_string(std::numeric_limits<int>::max()));
        entry.buildIndex = static_cast<int>(index->get<int64_t>());
        // Both strings pass the same checks and are written straight into the entry. A missing key
        // is reported at the entry's path, a wrong or empty value at the key's own path.
        for (auto [key, slot] : {std::pair<const char*, std::string*>{"name", &entry.name}, {"file", &entry.file}}) {
            auto v = e.find(key);
            if (v == e.end()) fail(where, std::string("\"") + key + "\": a string");
            if (!v->is_string() || v->get<std::string>().empty()) fail(where + "/" + key, "a string");
            *slot = v->get<std::string>();
        }
        out.push_back(std::move(entry));
    }
    return out;
}

std::vector<BuildEntry> ReadBuildTable() {
    try {
        return ParseBuildTable(SceneLoader::ParseFile(ContentRoot() + "/build.json", "build.json").root());
    } catch (const LoadError& e) {
        Debug::LogError(e.what());
    }
    return {};
}

// The list is moved out and the active pointer cleared first, so code that runs during the
// destruction finds no old scene through the manager. The local vector keeps the Scene objects
// themselves alive until this function returns, after the hooks.
void UnloadAllButPersistent() {
    SceneState& s = SS();
    auto scenes = std::move(s.scenes);
    s.scenes.clear();
    s.active = nullptr;
    for (auto& sc : scenes) {
        // A copied list of pointers, so the loop does not depend on the scene's own list while
        // roots are destroyed, last one first.
        auto roots = sc->GetRootGameObjects();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) Engine::DestroyImmediate(*it);
        sc->isLoaded = false;
    }
    Engine::RunHooks(Hook::SceneUnloaded);
}

// Takes ownership of fully built roots and makes them a live scene.
Scene* Activate(const BuildEntry& entry, LoadSceneMode mode, std::vector<std::unique_ptr<GameObject>> roots) {
    SceneState& s = SS();
    if (mode == LoadSceneMode::Single) UnloadAllButPersistent();
    auto sc = std::make_unique<Scene>();
    sc->name = entry.name;
    sc->path = entry.file;
    sc->buildIndex = entry.buildIndex;
    sc->handle = s.nextHandle++;
    Scene* scene = sc.get();
    s.scenes.push_back(std::move(sc));
    // An additive scene becomes active only if nothing else is.
    if (mode == LoadSceneMode::Single || !s.active) s.active = scene;
    // Every object joins the scene before any Awake, so Awake can find the others.
    std::vector<GameObject*> placed;
    // Raw pointers are gathered now because the next call gives the ownership away and leaves
    // roots unusable.
    for (auto& r : roots) placed.push_back(r.get());
    Engine::PlaceRoots(scene, std::move(roots));
    Engine::AwakenAll(placed);
    // Runs over a copy, since a listener may add another and so reallocate the vector; the new one
    // is first called for the next load.
    for (auto& fn : std::vector(s.loadedListeners)) fn(scene, mode);
    return scene;
}

Scene* LoadEntryNow(const BuildEntry& entry, LoadSceneMode mode) {
    try {
        const JsonDocument doc = SceneLoader::ParseFile(ContentRoot() + "/" + entry.file, entry.file);
        SceneLoader loader(entry.file);
        auto roots = loader.ReadScene(doc.root());
        return Activate(entry, mode, std::move(roots));
    } catch (const LoadError& e) {
        Debug::LogError(std::string("Scene '") + entry.name + "' was not loaded: " + e.what());
        return nullptr;
    }
}

// Does one stage or one slice per call. With 10 roots the slice is (10 + 3) / 4 = 3, so built goes
// 3, 6, 9, 10 and progress 0.38, 0.56, 0.74, 0.8, then 0.9. That makes six calls in all if
// activation is allowed.
void SceneLoadOperation::Step() {
    try {
        switch (stage) {
            case 0:
                doc = SceneLoader::ParseFile(ContentRoot() + "/" + entry.file, entry.file);
                loader = SceneLoader(entry.file);
                loader.Begin(doc.root());
                Progress(0.2f);
                stage = 1;
                return;
            case 1: {
                const size_t n = loader.RootCount();
                // A quarter of the roots rounded up, and at least 1 so that built always advances.
                // Five roots give slices of 2, 2 and 1.
                const size_t slice = std::max<size_t>(1, (n + 3) / 4);
                loader.BuildRoots(built, std::min(n, built + slice));
                built = std::min(n, built + slice);
                // With no roots the division would be 0/0, so the share counts as complete and the
                // stage ends in this same call.
                Progress(0.2f + 0.6f * (n ? static_cast<float>(built) / static_cast<float>(n) : 1.0f));
                if (built >= n) {
                    roots = loader.Finish();
                    Progress(0.9f);
                    stage = 2;
                }
                return;
            }
            case 2:
                // The stage stays at 2, so the flag is looked at again on each later call.
                if (!allowSceneActivation) return;
                // The scene is live before Complete, so whoever sees the operation done finds the
                // scene loaded.
                Activate(entry, mode, std::move(roots));
                stage = 3;
                Complete();
                return;
            default: return;
        }
    } catch (const LoadError& e) {
        Debug::LogError(std::string("Scene '") + entry.name + "' was not loaded: " + e.what());
        roots.clear();
        stage = 3;
        Fail();
    }
}

// Logs a miss, so callers need only test for null. The pointer leads into the build table and dies
// when the table is replaced, which is why queued loads copy the entry.
const BuildEntry* Lookup(int index) {
    const BuildEntry* e = SceneManager::FindBuildEntry(index);
    if (!e) Debug::LogError("Scene with build index " + std::to_string(index) + " is not in the build table");
    return e;
}

const BuildEntry* Lookup(const std::string& name) {
    const BuildEntry* e = SceneManager::FindBuildEntry(name);
    if (!e) Debug::LogError("Scene '" + name + "' is not in the build table");
    return e;
}

std::shared_ptr<AsyncOperation> StartAsync(const BuildEntry* e, LoadSceneMode mode) {
    if (!e) return std::make_shared<RefusedLoadOperation>();
    auto op = std::make_shared<SceneLoadOperation>(*e, mode);
    // The list shares ownership, so the load goes on even if the caller drops the returned
    // pointer.
    SS().ops.push_back(op);
    return op;
}

}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    // A failed lookup leaves an earlier pending request in place.
    if (const BuildEntry* e = Lookup(buildIndex)) SS().pending = std::make_pair(*e, mode);
}
void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (const BuildEntry* e = Lookup(name)) SS().pending = std::make_pair(*e, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return StartAsync(Lookup(buildIndex), mode);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return StartAsync(Lookup(name), mode);
}
Scene* SceneManager::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
    const BuildEntry* e = Lookup(buildIndex);
    return e ? LoadEntryNow(*e, mode) : nullptr;
}
Scene* SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    const BuildEntry* e = Lookup(name);
    return e ? LoadEntryNow(*e, mode) : nullptr;
}

// Compares addresses before using the pointer, so null, an unknown scene or the persistent scene
// does nothing.
void SceneManager::UnloadScene(Scene* scene) {
    SceneState& s = SS();
    for (size_t i = 0; i < s.scenes.size(); ++i) {
        if (s.scenes[i].get() != scene) continue;
        for (GameObject* root : scene->GetRootGameObjects()) Engine::DestroyImmediate(root);
        std::unique_ptr<Scene> gone = std::move(s.scenes[i]);
        s.scenes.erase(s.scenes.begin() + static_cast<long>(i));
        // The oldest remaining scene takes over; with none left, EnsureActive makes one when next
        // asked.
        if (s.active == scene) s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
        return;
    }
}

void SceneManager::ProcessPending() {
    SceneState& s = SS();
    if (s.pending) {
        auto [entry, mode] = *s.pending;
        // Cleared before the load, so a LoadScene made by an Awake or a listener during it
        // survives for the next call.
        s.pending.reset();
        LoadEntryNow(entry, mode);
    }
    if (!s.ops.empty()) {
        // Steps a copy, since activating a scene may start further operations; those wait for the
        // next call.
        auto ops = s.ops;
        for (auto& op : ops) op->Step();
        std::erase_if(s.ops, [](const auto& op) { return op->isDone(); });
    }
}

Scene* SceneManager::GetActiveScene() { return EnsureActive(); }

// Accepts only scenes in the list; for null or the persistent scene the active one stays as it is.
bool SceneManager::SetActiveScene(Scene* scene) {
    for (auto& sc : SS().scenes)
        if (sc.get() == scene) {
            SS().active = scene;
            return true;
        }
    return false;
}

int SceneManager::sceneCount() { return static_cast<int>(SS().scenes.size()); }
Scene* SceneManager::GetSceneAt(int i) {
    auto& v = SS().scenes;
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)].get() : nullptr;
}
Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& sc : SS().scenes)
        if (sc->name == name) return sc.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& sc : SS().scenes) out.push_back(sc.get());
    // Tested directly, because PersistentScene() would create it.
    if (SS().persistent) out.push_back(SS().persistent.get());
    return out;
}

Scene* SceneManager::PersistentScene() {
    SceneState& s = SS();
    if (!s.persistent) {
        s.persistent = std::make_unique<Scene>();
        s.persistent->name = "DontDestroyOnLoad";
        s.persistent->handle = s.nextHandle++;
    }
    return s.persistent.get();
}

void SceneManager::AddSceneLoadedListener(std::function<void(Scene*, LoadSceneMode)> fn) {
    SS().loadedListeners.push_back(std::move(fn));
}

const std::vector<BuildEntry>& SceneManager::BuildTable() {
    SceneState& s = SS();
    if (!s.table) s.table = ReadBuildTable();
    return *s.table;
}

// Duplicate indices are not rejected by the parser; the first entry in the table wins.
const BuildEntry* SceneManager::FindBuildEntry(int buildIndex) {
    for (const BuildEntry& e : BuildTable())
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

const BuildEntry* SceneManager::FindBuildEntry(const std::string& name) {
    for (const BuildEntry& e : BuildTable())
        if (e.name == name) return &e;
    return nullptr;
}

// Once set, even to an empty table, build.json is not read until Reset.
void SceneManager::SetBuildTable(std::vector<BuildEntry> table) { SS().table = std::move(table); }

void SceneManager::Reset() {
    SceneState& s = SS();
    // Engine::Reset has destroyed the objects; drop the empty scenes.
    for (auto& sc : s.scenes)
        for (GameObject* root : sc->GetRootGameObjects()) Engine::DestroyImmediate(root);
    if (s.persistent)
        for (GameObject* root : s.persistent->GetRootGameObjects()) Engine::DestroyImmediate(root);
    s.scenes.clear();
    s.persistent.reset();
    s.active = nullptr;
    s.pending.reset();
    s.ops.clear();
    // The next lookup reads build.json again. Listeners are kept.
    s.table.reset();
}

}  // namespace platform
