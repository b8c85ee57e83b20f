// Scenes by build index or name, from the build table content/build.json.
// A load asked for during a frame happens at the start of the next frame;
// an asynchronous load spreads its work over several frames.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Scene.h"

namespace platform {

enum class LoadSceneMode { Single, Additive };

struct BuildEntry {
    int buildIndex = -1;
    std::string name;
    std::string file;  // relative to content/
};

class SceneManager {
public:
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Never null: a load that cannot start (the scene is not in the build
    // table) logs the reason and returns an operation that is done and failed;
    // one whose file does not load fails when it gets there.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadScene(Scene* scene);
    // Loads at once, outside the frame (tests, tools, the runner's first scene).
    // Returns null and logs the reason when the scene cannot be loaded.
    static Scene* LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static int sceneCount();
    static Scene* GetSceneAt(int i);
    static Scene* GetSceneByName(const std::string& name);
    // Every loaded scene plus the persistent one, in load order.
    static std::vector<Scene*> LoadedScenes();
    static Scene* PersistentScene();
    static void AddSceneLoadedListener(std::function<void(Scene*, LoadSceneMode)> fn);

    // The build table; read from content/build.json on first use.
    static const std::vector<BuildEntry>& BuildTable();
    static const BuildEntry* FindBuildEntry(int buildIndex);
    static const BuildEntry* FindBuildEntry(const std::string& name);
    static void SetBuildTable(std::vector<BuildEntry> table);

    // Engine side.
    static void ProcessPending();
    static void Reset();
};

}  // namespace platform
