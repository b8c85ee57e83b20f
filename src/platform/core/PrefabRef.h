// A field that names a prefab by its resource path and builds the template the
// first time it is asked for: a level controller that lists every car builds
// only the one it instantiates.
//
// In a scene file it reads like a prefab reference, {"prefab": "cars/Car3"}
// (or null). The file must exist when the scene loads; a prefab that exists
// but does not load logs its own message when it is first used and reads as
// null from then on.
#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Math.h"

namespace platform {

class GameObject;
class Transform;

class PrefabRef {
public:
    PrefabRef() = default;
    explicit PrefabRef(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    // The template (kept by Resources, built here on first use; again after an
    // Engine::Reset took it), or null for no path or a prefab that did not load.
    GameObject* get() const;
    explicit operator bool() const { return get() != nullptr; }
    // A new instance at a world pose, as Instantiate(get(), ...) places one;
    // the first is built straight from the file, without a template. Null
    // (with the prefab's own log line) for no path or a prefab that does not load.
    GameObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;

private:
    std::string path_;
    mutable Ref<GameObject> built_;
    mutable bool failed_ = false;
};

template <>
struct IsRecordCandidate<PrefabRef> : std::false_type {};
template <>
struct FieldCodec<PrefabRef> {
    static void Read(PrefabRef& out, const JsonValue& j, FieldReader& r);
    static void Copy(PrefabRef& d, const PrefabRef& s, const CloneMap&) { d = s; }
};

}  // namespace platform
