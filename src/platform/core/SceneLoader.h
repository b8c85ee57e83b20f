// Reads scene and prefab files into template object trees (outside every
// scene). Any fault fails the whole file with one LoadError message:
// "<file>: <JSON path>: expected <what>".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Reflection.h"

namespace platform {

class SceneLoader final : public FieldReader {
public:
    explicit SceneLoader(std::string file) : file_(std::move(file)) {}

    // A scene file: {"objects": [object, ...]}.
    std::vector<std::unique_ptr<GameObject>> ReadScene(const JsonValue& doc);
    // A prefab file: one object.
    std::unique_ptr<GameObject> ReadPrefab(const JsonValue& doc);
    // The same from a document parsed elsewhere (tests, tools).
    std::vector<std::unique_ptr<GameObject>> ReadScene(const Json& doc);

    // Builds root objects [from, to) of a scene document; Finish resolves
    // references once all are built. Lets an asynchronous load spread work.
    void Begin(const JsonValue& doc);
    size_t RootCount() const { return rootsJson_ ? rootsJson_->size() : 0; }
    void BuildRoots(size_t from, size_t to);
    std::vector<std::unique_ptr<GameObject>> Finish();

    [[noreturn]] void Fail(const std::string& expected) override;
    void PushPath(std::string_view part) override { parts_.push_back({part.data(), part.size(), false}); }
    void PushIndex(size_t index) override { parts_.push_back({nullptr, index, true}); }
    void PopPath() override { parts_.pop_back(); }
    void DeferRef(const JsonValue& v, std::type_index want, std::function<bool(Object*)> assign) override;
    void DeferCall(const JsonValue& v, PersistentCall* out) override;
    std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& path) override;

    // The file read and parsed; a LoadError naming `shownName` when it
    // cannot be opened or is not JSON.
    static JsonDocument ParseFile(const std::string& fullPath, const std::string& shownName);
    // The same in two steps: the bytes of the file, then their parse.
    static JsonText ReadFile(const std::string& fullPath, const std::string& shownName);
    static JsonDocument Parse(JsonText text, const std::string& shownName);

private:
    std::unique_ptr<GameObject> BuildObject(const JsonValue& j);
    static std::string TypeLabel(std::type_index t);
    void ApplyObjectKeys(GameObject* go, const JsonValue& j, bool isPrefabInstance);
    void ApplyObjectKey(GameObject* go, std::string_view key, const JsonValue& v, bool isPrefabInstance);
    // The template of a prefab this file instances or refers to.
    GameObject* Prefab(const std::string& path);
    // A new tree of the prefab for an instance in this file (the same checks).
    std::unique_ptr<GameObject> PrefabCopy(const std::string& path);
    // Fails this file when `path` is a prefab being read right now: one that contains itself.
    void RefuseSelfContaining(const std::string& path);
    [[noreturn]] void FailTooDeep();
    void ApplyTransform(Transform* t, const JsonValue& j);
    void ApplyComponent(GameObject* go, const JsonValue& j, bool mayAdd);
    void ApplyOverrides(GameObject* root, const JsonValue& j);
    Object* Resolve(const JsonValue& v, std::type_index want);
    // The object at `path` among this file's roots, or its component `component`.
    Object* ResolvePath(std::string_view path, std::string_view component);
    Object* PickComponent(GameObject* go, std::string_view component, std::string_view shownPath);
    std::string PathString() const;

    // References keep a pointer into the document, which outlives Finish,
    // and where they stand as a slice of deferredPaths_ (one buffer for all:
    // a scene has a reference or more per object).
    struct PathSlice {
        uint32_t at = 0;
        uint32_t size = 0;
    };
    struct PendingRef {
        PathSlice where;
        const JsonValue* value;
        std::type_index want;
        std::function<bool(Object*)> assign;
    };
    struct PendingCall {
        PathSlice where;
        const JsonValue* value;
        PersistentCall* out;
    };
    PathSlice KeepPath();
    void RestorePath(PathSlice where);
    // The file's roots by name, the first of a name winning: open addressing
    // in a table at most half full, each slot with its name's hash, so that
    // a lookup in a large scene touches one slot and one object.
    class RootNames {
    public:
        void Build(const std::vector<std::unique_ptr<GameObject>>& roots);
        GameObject* Find(std::string_view name) const;
        void Clear() { slots_.clear(); }

    private:
        struct Slot {
            size_t hash = 0;
            GameObject* go = nullptr;
        };
        std::vector<Slot> slots_;
    };
    static constexpr int kMaxDepth = 512;
    std::string file_;
    int depth_ = 0;  // objects being built, the one at hand included
    // The JSON path of what is being read ("/objects/3/components/1") is kept
    // as its parts, views of the document's keys and of literals or indices,
    // and written out only for a message or a deferred check.
    struct PathPart {
        const char* text;
        size_t value;  // the text's size, or the index
        bool index;
    };
    void AppendPath(std::string& out) const;
    std::string restoredPath_;  // a deferred check's path, below the parts
    std::vector<PathPart> parts_;
    RootNames rootsByName_;
    std::string deferredPaths_;
    const JsonValue* rootsJson_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<PendingRef> refs_;
    std::vector<PendingCall> calls_;
};

}  // namespace platform
