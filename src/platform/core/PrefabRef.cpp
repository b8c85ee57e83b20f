/*
 * Turns a resource path into a prefab template or a placed instance, putting the build off until
 * one is asked for. get keeps the template in a weak handle, while Instantiate copies a live
 * template or builds a tree and places that. Both share failed_, so after one failed build later
 * calls return null without trying again. Read checks the path when the field is decoded.
 */
#include "platform/core/PrefabRef.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

namespace platform {

GameObject* PrefabRef::get() const {
    if (path_.empty() || failed_) return nullptr;
    if (GameObject* t = built_.get()) return t;
    GameObject* t = Resources::LoadPrefab(path_);
    failed_ = t == nullptr;
    built_ = Ref<GameObject>(t);
    return t;
}

GameObject* PrefabRef::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
    if (path_.empty() || failed_) return nullptr;
    if (GameObject* t = built_.get()) return Engine::Instantiate(t, position, rotation, parent);
    // The tree itself becomes the instance, so built_ stays unset and later calls come this way
    // until get has made a template.
    std::unique_ptr<GameObject> tree = Resources::BuildPrefab(path_);
    failed_ = tree == nullptr;
    return tree ? Engine::PlaceCopy(std::move(tree), position, rotation, parent) : nullptr;
}

void FieldCodec<PrefabRef>::Read(PrefabRef& out, const JsonValue& j, FieldReader& r) {
    if (j.is_null()) {
        out = PrefabRef();
        return;
    }
    if (!j.is_object()) r.Fail("a prefab reference {\"prefab\": \"path\"} or null");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "prefab") {
            PathGuard g(r, it.key());
            r.Fail("a prefab reference {\"prefab\": \"path\"}");
        }
    auto p = j.find("prefab");
    PathGuard g(r, "prefab");
    if (p == j.end() || !p->is_string()) r.Fail("a prefab path");
    std::string path = p->get<std::string>();
    // Only whether it is there: what it holds is read when it is first used.
    if (Resources::Resolve(path, {".json"}).empty()) r.Fail("an existing prefab (\"" + path + "\" not found)");
    out = PrefabRef(std::move(path));
}

}  // namespace platform
