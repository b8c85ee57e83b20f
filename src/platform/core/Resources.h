// Assets from content/resources/: text, prefabs, and whatever asset types the
// other engine folders register loaders for (sprites, clips, materials).
// A path has no extension: "slidebox/0" finds "slidebox/0.txt".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace platform {

class GameObject;

// The content/ folder: $CARPARK_CONTENT when set, else the build's content/.
std::string ContentRoot();
void SetContentRoot(std::string dir);

struct TextAsset {
    std::string text;
    std::string name;
};

class Resources {
public:
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadAny(typeid(T), path));
    }
    static std::shared_ptr<void> LoadAny(std::type_index type, const std::string& path);
    // A prefab's template root (kept by the cache; Instantiate copies it), or
    // null with a log line.
    static GameObject* LoadPrefab(const std::string& path);
    // The same for the scene loader: null when there is no such file, a
    // LoadError (the prefab file's own message) when it does not load.
    static GameObject* LoadPrefabOrThrow(const std::string& path);
    // A new template tree of the prefab, the same as Instantiate would copy
    // from its template: null when there is no such file, a LoadError when it
    // does not load.
    static std::unique_ptr<GameObject> BuildPrefabOrThrow(const std::string& path);
    // The same, or null with LoadPrefab's log line.
    static std::unique_ptr<GameObject> BuildPrefab(const std::string& path);
    // Prefabs being read right now, outermost first (a prefab met again
    // while it is being read contains itself).
    static const std::vector<std::string>& PrefabsBeingRead();

    // `loader` gets the full file path and returns the asset, or null.
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                               std::function<std::shared_ptr<void>(const std::string& file)> loader);
    // Full path of the first existing file for `path` with one of `extensions`, or "".
    static std::string Resolve(const std::string& path, const std::vector<std::string>& extensions);
    // Drops the assets nobody holds, and the parsed prefab files kept (also
    // across Engine::Reset) so that each prefab is parsed once per run.
    static void UnloadUnusedAssets();
};

}  // namespace platform
