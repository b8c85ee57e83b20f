#include "platform/core/Resources.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"

#ifndef CARPARK_CONTENT_DIR
#define CARPARK_CONTENT_DIR "content"
#endif

namespace platform {
namespace {

struct Loader {
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const std::string&)> load;
};

struct ResourceState {
    std::string rootOverride;
    std::unordered_map<std::type_index, Loader> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    std::map<std::string, std::unique_ptr<GameObject>> prefabs;
    std::vector<std::string> reading;  // prefabs being read, outermost first
    std::set<std::string> builtOnce;   // prefabs whose first copy was read straight from the file
    // Parsed prefab files by full path, kept across Engine::Reset: a prefab
    // is parsed once per run, and again only when its bytes change.
    std::unordered_map<std::string, std::unique_ptr<const JsonDocument>> prefabDocs;
    bool resetHooked = false;
};

ResourceState& RS() {
    static ResourceState s;
    return s;
}

std::string ReadAll(const std::string& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    ok = static_cast<bool>(in);
    std::stringstream ss;
    if (ok) ss << in.rdbuf();
    return ss.str();
}

void EnsureDefaults() {
    ResourceState& s = RS();
    if (s.loaders.count(typeid(TextAsset))) return;
    s.loaders[typeid(TextAsset)] = {{".txt", ".json", ".bytes", ".csv", ""}, [](const std::string& file) {
                                        bool ok = false;
                                        auto t = std::make_shared<TextAsset>();
                                        t->text = ReadAll(file, ok);
                                        t->name = std::filesystem::path(file).stem().string();
                                        return ok ? std::static_pointer_cast<void>(t) : nullptr;
                                    }};
    if (!s.resetHooked) {
        s.resetHooked = true;
        Engine::AddResetHook([] {
            RS().cache.clear();
            RS().prefabs.clear();
            RS().builtOnce.clear();
        });
    }
}

}  // namespace

std::string ContentRoot() {
    if (!RS().rootOverride.empty()) return RS().rootOverride;
    if (const char* env = std::getenv("CARPARK_CONTENT"); env && *env) return env;
    return CARPARK_CONTENT_DIR;
}

void SetContentRoot(std::string dir) { RS().rootOverride = std::move(dir); }

std::string Resources::Resolve(const std::string& path, const std::vector<std::string>& extensions) {
    if (path.find("..") != std::string::npos) return "";  // resource paths stay inside resources/
    // Joined as a path joins: a separator only where none is, and an absolute
    // path stands for itself.
    std::string base;
    if (!path.empty() && path.front() == '/') {
        base = path;
    } else {
        base = ContentRoot();
        if (!base.empty() && base.back() != '/') base += '/';
        base += "resources/";
        base += path;
    }
    const size_t stem = base.size();
    for (const std::string& ext : extensions) {
        base.resize(stem);
        base += ext;
        struct stat st;
        if (::stat(base.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return base;
    }
    return "";
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                               std::function<std::shared_ptr<void>(const std::string&)> loader) {
    EnsureDefaults();
    RS().loaders[type] = {std::move(extensions), std::move(loader)};
}

std::shared_ptr<void> Resources::LoadAny(std::type_index type, const std::string& path) {
    EnsureDefaults();
    ResourceState& s = RS();
    auto key = std::make_pair(type, path);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto l = s.loaders.find(type);
    if (l == s.loaders.end()) return nullptr;
    const std::string file = Resolve(path, l->second.extensions);
    if (file.empty()) return nullptr;
    std::shared_ptr<void> asset = l->second.load(file);
    if (asset) s.cache[key] = asset;
    return asset;
}

namespace {

// A new tree read from the prefab's file (parsed once per run), or null when
// there is no such file; a LoadError when it does not load.
std::unique_ptr<GameObject> ReadPrefabTree(const std::string& path) {
    ResourceState& s = RS();
    const std::string file = Resources::Resolve(path, {".json"});
    if (file.empty()) return nullptr;
    const std::string shown = "resources/" + path + ".json";
    JsonText text = SceneLoader::ReadFile(file, shown);
    std::unique_ptr<const JsonDocument>& cached = s.prefabDocs[file];
    if (!cached || cached->text() != text.view()) {
        cached.reset();
        cached = std::make_unique<const JsonDocument>(SceneLoader::Parse(std::move(text), shown));
    }
    const JsonDocument& doc = *cached;
    s.reading.push_back(path);
    struct Done {
        std::vector<std::string>& r;
        ~Done() { r.pop_back(); }
    } done{s.reading};
    SceneLoader loader(shown);
    return loader.ReadPrefab(doc.root());
}

}  // namespace

GameObject* Resources::LoadPrefabOrThrow(const std::string& path) {
    EnsureDefaults();
    ResourceState& s = RS();
    if (auto it = s.prefabs.find(path); it != s.prefabs.end()) return it->second.get();
    std::unique_ptr<GameObject> root = ReadPrefabTree(path);
    if (!root) return nullptr;
    GameObject* raw = root.get();
    s.prefabs[path] = std::move(root);
    return raw;
}

std::unique_ptr<GameObject> Resources::BuildPrefabOrThrow(const std::string& path) {
    EnsureDefaults();
    ResourceState& s = RS();
    // The first copy is read straight from the file: a prefab placed once
    // never needs its template. A second one keeps a template to copy from.
    if (!s.prefabs.count(path) && s.builtOnce.insert(path).second) return ReadPrefabTree(path);
    GameObject* templ = LoadPrefabOrThrow(path);
    return templ ? Engine::CloneTemplate(templ) : nullptr;
}

namespace {

// What `load` gives, or null (an empty pointer) with the log line of a
// missing or broken prefab.
template <class Load>
auto Logged(const std::string& path, Load load) -> decltype(load(path)) {
    try {
        if (auto got = load(path)) return got;
        Debug::LogError("Prefab not found: " + path);
    } catch (const LoadError& e) {
        Debug::LogError(e.what());
    }
    return nullptr;
}

}  // namespace

GameObject* Resources::LoadPrefab(const std::string& path) { return Logged(path, LoadPrefabOrThrow); }

std::unique_ptr<GameObject> Resources::BuildPrefab(const std::string& path) {
    return Logged(path, BuildPrefabOrThrow);
}

const std::vector<std::string>& Resources::PrefabsBeingRead() { return RS().reading; }

void Resources::UnloadUnusedAssets() {
    std::erase_if(RS().cache, [](const auto& kv) { return kv.second.use_count() == 1; });
    RS().prefabDocs.clear();
}

}  // namespace platform
