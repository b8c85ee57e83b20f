// Reads scene and prefab files into template object trees (outside every
// scene). Any fault fails the whole file with one LoadError message:
// "<file>: <JSON path>: expected <what>".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Reflection.h"

namespace platform {

class SceneLoader final : public FieldReader {
public:
    explicit SceneLoader(std::string file) : file_(std::move(file)) {}

    // A scene file: {"objects": [object, ...]}.
    std::vector<std::unique_ptr<GameObject>> ReadScene(const Json& doc);
    // A prefab file: one object.
    std::unique_ptr<GameObject> ReadPrefab(const Json& doc);

    // Builds root objects [from, to) of a scene document; Finish resolves
    // references once all are built. Lets an asynchronous load spread work.
    void Begin(const Json& doc);
    size_t RootCount() const { return rootsJson_ ? rootsJson_->size() : 0; }
    void BuildRoots(size_t from, size_t to);
    std::vector<std::unique_ptr<GameObject>> Finish();

    [[noreturn]] void Fail(const std::string& expected) override;
    void PushPath(std::string_view part) override {
        marks_.push_back(path_.size());
        path_ += '/';
        path_ += part;
    }
    void PushIndex(size_t index) override {
        marks_.push_back(path_.size());
        path_ += '/';
        path_ += std::to_string(index);
    }
    void PopPath() override {
        path_.resize(marks_.back());
        marks_.pop_back();
    }
    void DeferRef(const Json& v, std::type_index want, std::function<bool(Object*)> assign) override;
    void DeferCall(const Json& v, PersistentCall* out) override;
    std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& path) override;

    static Json ParseFile(const std::string& fullPath, const std::string& shownName);

private:
    std::unique_ptr<GameObject> BuildObject(const Json& j);
    static std::string TypeLabel(std::type_index t);
    void ApplyObjectKeys(GameObject* go, const Json& j, bool isPrefabInstance);
    void ApplyObjectKey(GameObject* go, const std::string& key, const Json& v, bool isPrefabInstance);
    // The template of a prefab this file instances or refers to.
    GameObject* Prefab(const std::string& path);
    [[noreturn]] void FailTooDeep();
    void ApplyTransform(Transform* t, const Json& j);
    void ApplyComponent(GameObject* go, const Json& j, bool mayAdd);
    void ApplyOverrides(GameObject* root, const Json& j);
    Object* Resolve(const Json& v, std::type_index want);
    std::string PathString() const;

    // References keep a pointer into the document, which outlives Finish.
    struct PendingRef {
        std::string where;
        const Json* value;
        std::type_index want;
        std::function<bool(Object*)> assign;
    };
    struct PendingCall {
        std::string where;
        const Json* value;
        PersistentCall* out;
    };
    static constexpr int kMaxDepth = 512;
    std::string file_;
    int depth_ = 0;  // objects being built, the one at hand included
    std::string path_;  // JSON path of what is being read, "/objects/3/components/1"
    std::vector<size_t> marks_;
    std::unordered_map<std::string_view, GameObject*> rootsByName_;
    const Json* rootsJson_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<PendingRef> refs_;
    std::vector<PendingCall> calls_;
};

}  // namespace platform
