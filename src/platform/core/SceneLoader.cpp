/*
 * Builds trees of GameObjects from parsed JSON in two stages. BuildObject walks the document, sets
 * keys, components and children, and puts aside references and bound calls, since their targets
 * may not be built yet; Finish then resolves these against the roots by name. The calls must come
 * in the order Begin, BuildRoots, Finish, and the document must stay alive throughout, because the
 * pending entries point into it. PathGuard keeps the path of the value at hand in parts_, which
 * Fail writes into the LoadError it throws, so a guard has to be in place before the check it
 * describes.
 */
#include "platform/core/SceneLoader.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

namespace platform {

namespace {
// The keys ApplyObjectKey lets through. A key added here also needs a branch there or in
// BuildObject, or it would be accepted and ignored.
const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "transform", "components", "children",
                                   "prefab", "overrides"};

bool IsObjectKey(std::string_view k) {
    for (const char* o : kObjectKeys)
        if (k == o) return true;
    return false;
}

// An empty path or "." means the object itself, which lets an override address the root of a
// prefab instance. Returns null when there is no such child.
GameObject* FindChildPath(GameObject* from, std::string_view path) {
    if (path.empty() || path == ".") return from;
    Transform* t = from->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// The first component of `go` whose registered type is `type` or derives from it.
Component* FindRegistered(const GameObject* go, const TypeInfo& type) {
    for (const auto& c : go->components()) {
        // typeid on a reference to the object gives its actual class, not Component. Components of
        // unregistered classes are passed over.
        const Component& comp = *c;
        if (const TypeInfo* t = TypeRegistry::Find(typeid(comp)); t && t->IsA(type.type)) return c.get();
    }
    return nullptr;
}
}  // namespace

JsonDocument SceneLoader::ParseFile(const std::string& fullPath, const std::string& shownName) {
    return Parse(ReadFile(fullPath, shownName), shownName);
}

JsonText SceneLoader::ReadFile(const std::string& fullPath, const std::string& shownName) {
    // Binary mode, so that the size from tellg is the number of bytes to read.
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) throw LoadError(shownName + ": cannot open file");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, which is treated like an empty file.
    JsonText text = JsonText::Allocate(size > 0 ? static_cast<size_t>(size) : 0);
    if (size > 0) {
        in.read(text.bytes.get(), size);
        // A file that shrank while it was read ends where the reading did.
        text.size = static_cast<size_t>(in.gcount());
        text.bytes[text.size] = '\0';
    }
    return text;
}

// Turns the parser's own exception into a LoadError with the file's name, the one error type that
// callers of this loader have to expect for bad content.
JsonDocument SceneLoader::Parse(JsonText text, const std::string& shownName) {
    try {
        return JsonDocument::Parse(std::move(text));
    } catch (const JsonSyntaxError& e) {
        throw LoadError(shownName + ": not valid JSON: " + e.what());
    }
}

// Writes the parts behind restoredPath_, which is empty while objects are built and holds the kept
// path during Finish. The parts "objects" and index 3 give "/objects/3".
void SceneLoader::AppendPath(std::string& out) const {
    out += restoredPath_;
    for (const PathPart& part : parts_) {
        out += '/';
        if (part.index) {
            // Room enough for a 64-bit index, which has at most 20 digits.
            char digits[24];
            out.append(digits, std::to_chars(digits, digits + sizeof digits, part.value).ptr);
        } else {
            out.append(part.text, part.value);
        }
    }
}

std::string SceneLoader::PathString() const {
    std::string path;
    AppendPath(path);
    return path.empty() ? "/" : path;
}

void SceneLoader::FailTooDeep() {
    // The whole path would be thousands of "/children/0": name where the
    // tree starts and how deep it goes.
    const std::string path = PathString();
    // Cuts after three parts: "/objects/0/children/0/children/0" is cut at position 19 and shown
    // as "/objects/0/children/...". The depth shown is depth_ + 1 because the refused object has
    // not been counted yet, so the first one over the limit reports 513 levels.
    size_t cut = 0;
    for (int parts = 0; parts < 3 && cut != std::string::npos; ++parts) cut = path.find('/', cut + 1);
    const std::string start = cut == std::string::npos ? path : path.substr(0, cut) + "/...";
    throw LoadError(file_ + ": " + start + " (" + std::to_string(depth_ + 1) + " levels): expected objects nested at most " +
                    std::to_string(kMaxDepth) + " deep");
}

// With A and B being read and B asking for A, the message shows "A" -> "B" -> "A". The chain
// starts at the repeated prefab, so prefabs that merely lead to the loop are left out.
void SceneLoader::RefuseSelfContaining(const std::string& path) {
    const std::vector<std::string>& reading = Resources::PrefabsBeingRead();
    const auto from = std::find(reading.begin(), reading.end(), path);
    if (from == reading.end()) return;
    std::string chain;
    for (auto it = from; it != reading.end(); ++it) chain += "\"" + *it + "\" -> ";
    Fail("a prefab that does not contain itself (" + chain + "\"" + path + "\")");
}

// Used for references, which point at the prefab's template itself; an instance gets a tree of its
// own from PrefabCopy.
GameObject* SceneLoader::Prefab(const std::string& path) {
    RefuseSelfContaining(path);
    // A broken prefab fails this file with the prefab's own message.
    GameObject* templ = Resources::LoadPrefabOrThrow(path);
    if (!templ) Fail("an existing prefab (\"" + path + "\" not found)");
    return templ;
}

std::unique_ptr<GameObject> SceneLoader::PrefabCopy(const std::string& path) {
    RefuseSelfContaining(path);
    std::unique_ptr<GameObject> tree = Resources::BuildPrefabOrThrow(path);
    if (!tree) Fail("an existing prefab (\"" + path + "\" not found)");
    return tree;
}

// Does not return, and the callers count on it: the code after a failed check uses the value as if
// the check had passed.
void SceneLoader::Fail(const std::string& expected) { throw LoadError(file_ + ": " + PathString() + ": expected " + expected); }

void SceneLoader::Begin(const JsonValue& doc) {
    if (!doc.is_object()) Fail("an object with \"objects\"");
    // Unknown keys are refused, so a misspelled "objects" is reported under the name it was given.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects") {
            PathGuard g(*this, it.key());
            Fail("no other key than \"objects\"");
        }
    auto it = doc.find("objects");
    if (it == doc.end() || !it->is_array()) {
        PathGuard g(*this, "objects");
        Fail("an array of objects");
    }
    // Points into the document, which therefore has to outlive the BuildRoots calls.
    rootsJson_ = &*it;
}

// The end is clamped to the number of roots, so a caller can go in fixed steps: with 25 roots, the
// range 20 to 30 builds the last five. Roots are appended in the order of the calls, and a range
// given twice is built twice. Begin must have run before.
void SceneLoader::BuildRoots(size_t from, size_t to) {
    PathGuard g(*this, "objects");
    for (size_t i = from; i < to && i < rootsJson_->size(); ++i) {
        PathGuard gi(*this, i);
        roots_.push_back(BuildObject((*rootsJson_)[i]));
    }
}

void SceneLoader::RootNames::Build(const std::vector<std::unique_ptr<GameObject>>& roots) {
    // A power of two, so that a mask can stand for the modulo, and at least twice the number of
    // roots: 20 roots need 40 and get 64 slots. At least half the slots stay empty, which is what
    // ends the probing loops here and in Find.
    size_t size = 16;
    while (size < roots.size() * 2) size *= 2;
    slots_.assign(size, Slot{});
    const size_t mask = size - 1;
    for (const auto& r : roots) {
        const size_t h = std::hash<std::string_view>{}(r->name);
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (!s.go) {
                s = {h, r.get()};
                break;
            }
            if (s.hash == h && s.go->name == r->name) break;  // first of a name wins
        }
    }
}

GameObject* SceneLoader::RootNames::Find(std::string_view name) const {
    // Before Build and after Clear there is no table, and the mask below would wrap round to a
    // huge value.
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    const size_t h = std::hash<std::string_view>{}(name);
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        // An empty slot ends the search: Build would have put the name here at the latest. Names
        // are compared as they are now but hashed as they were in Build, so roots must not be
        // renamed in between.
        if (!s.go) return nullptr;
        if (s.hash == h && s.go->name == name) return s.go;
    }
}

// Returns offsets, not pointers, as the shared buffer moves when it grows. If the first path kept
// is "/objects/0", its slice is at 0 with size 10 and the next one starts at 10.
SceneLoader::PathSlice SceneLoader::KeepPath() {
    const size_t at = deferredPaths_.size();
    AppendPath(deferredPaths_);
    return {static_cast<uint32_t>(at), static_cast<uint32_t>(deferredPaths_.size() - at)};
}

void SceneLoader::RestorePath(PathSlice where) { restoredPath_.assign(deferredPaths_, where.at, where.size); }

std::vector<std::unique_ptr<GameObject>> SceneLoader::Finish() {
    // Done once all roots exist, so that a reference may name a root that stands later in the
    // file.
    rootsByName_.Build(roots_);
    // Kept paths are complete from the top of the document, so nothing may be left to follow them
    // but the guards set below.
    parts_.clear();
    for (PendingRef& p : refs_) {
        RestorePath(p.where);
        Object* o = Resolve(*p.value, p.want);
        // Resolve does not look at the wanted type; assign does, and returns false when the object
        // cannot supply it.
        if (!p.assign(o)) Fail("a reference to a " + TypeLabel(p.want) + " (the object has none)");
    }
    for (PendingCall& c : calls_) {
        RestorePath(c.where);
        const JsonValue& v = *c.value;
        if (!v.is_object()) Fail("a bound call {\"target\", \"component\", \"method\"(, \"arg\")}");
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "arg") {
                PathGuard g(*this, it.key());
                Fail("a key of a bound call (target, component, method, arg)");
            }
        auto typeIt = v.find("component");
        auto methodIt = v.find("method");
        if (typeIt == v.end() || !typeIt->is_string()) Fail("\"component\": a component type name");
        if (methodIt == v.end() || !methodIt->is_string()) Fail("\"method\": a method name");
        const TypeInfo* type = TypeRegistry::Find(typeIt->str());
        if (!type) Fail("a registered component type (unknown \"" + typeIt->get<std::string>() + "\")");
        const MethodInfo* m = type->FindMethod(methodIt->str());
        if (!m) Fail("a bindable method of " + type->name + " (unknown \"" + methodIt->get<std::string>() + "\")");
        const JsonValue& target = v["target"];
        if (!target.is_string()) Fail("a reference {\"path\": \"Root/Child\"}");
        auto* comp = dynamic_cast<Component*>(ResolvePath(target.str(), type->name));
        // Written through the pointer given to DeferCall, so the call must not have moved in
        // memory since then.
        c.out->target = Ref<Component>(comp);
        c.out->method = m->name;
        c.out->info = m;
        c.out->hasArg = false;
        if (auto a = v.find("arg"); a != v.end()) {
            PathGuard g(*this, "arg");
            c.out->hasArg = true;
            switch (m->arg) {
                // Fail throws, so this case needs no break.
                case MethodInfo::Arg::None: Fail("no argument: " + m->name + " takes none");
                case MethodInfo::Arg::Int:
                    if (!a->is_number_integer()) Fail("an integer");
                    c.out->arg = a->get<int>();
                    break;
                case MethodInfo::Arg::Float:
                    if (!a->is_number()) Fail("a number");
                    c.out->arg = a->get<float>();
                    break;
                case MethodInfo::Arg::Bool:
                    if (!a->is_boolean()) Fail("a boolean");
                    c.out->arg = a->get<bool>();
                    break;
                case MethodInfo::Arg::String:
                    if (!a->is_string()) Fail("a string");
                    c.out->arg = a->get<std::string>();
                    break;
                // Takes the same forms as any reference, including null and a prefab.
                case MethodInfo::Arg::Object: c.out->arg = Resolve(*a, typeid(GameObject)); break;
            }
        }
    }
    restoredPath_.clear();
    refs_.clear();
    calls_.clear();
    deferredPaths_.clear();
    rootsByName_.Clear();
    return std::move(roots_);
}

std::vector<std::unique_ptr<GameObject>> SceneLoader::ReadScene(const JsonValue& doc) {
    Begin(doc);
    BuildRoots(0, RootCount());
    return Finish();
}

std::vector<std::unique_ptr<GameObject>> SceneLoader::ReadScene(const Json& doc) {
    // Written out and read again: the same keys in the same order, the same numbers.
    const JsonDocument copy = JsonDocument::Parse(doc.dump());
    return ReadScene(copy.root());
}

// The document is the root object itself, without an "objects" array. References inside a prefab
// start with that root's name, just as in a scene. Exactly one root is built, so front() is there.
std::unique_ptr<GameObject> SceneLoader::ReadPrefab(const JsonValue& doc) {
    roots_.push_back(BuildObject(doc));
    auto roots = Finish();
    return std::move(roots.front());
}

// The order matters: the prefab copy or a new object comes first, then its own keys, then its
// children, and overrides last. Overrides can therefore reach children added here and win over the
// keys: with "name": "A" and an override of "." to "B", the object is called "B".
std::unique_ptr<GameObject> SceneLoader::BuildObject(const JsonValue& j) {
    if (!j.is_object()) Fail("an object");
    // Deeper trees would run the loader (and every walk of the tree after
    // it) out of stack.
    if (depth_ >= kMaxDepth) FailTooDeep();
    // Counts down in its destructor, so depth_ is also right again when a Fail unwinds through
    // here.
    struct Level {
        int& d;
        explicit Level(int& depth) : d(depth) { ++d; }
        ~Level() { --d; }
    } level(depth_);
    // Owns the tree from the start, so a failure further down frees what was built so far.
    std::unique_ptr<GameObject> owned;
    GameObject* go = nullptr;
    const bool isInstance = j.contains("prefab");
    if (isInstance) {
        PathGuard g(*this, "prefab");
        const JsonValue& p = j["prefab"];
        if (!p.is_string()) Fail("a prefab path");
        owned = PrefabCopy(p.get<std::string>());
    } else {
        owned = GameObject::NewTemplate("GameObject");
    }
    go = owned.get();
    ApplyObjectKeys(go, j, isInstance);
    if (auto it = j.find("children"); it != j.end()) {
        PathGuard g(*this, "children");
        if (!it->is_array()) Fail("an array of objects");
        for (size_t i = 0; i < it->size(); ++i) {
            PathGuard gi(*this, i);
            std::unique_ptr<GameObject> child = BuildObject((*it)[i]);
            Engine::AdoptTemplateChild(std::move(child), go);
        }
    }
    if (isInstance)
        if (auto it = j.find("overrides"); it != j.end()) {
            PathGuard g(*this, "overrides");
            ApplyOverrides(go, *it);
        }
    return owned;
}

void SceneLoader::ApplyObjectKeys(GameObject* go, const JsonValue& j, bool isInstance) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        PathGuard g(*this, it.key());
        ApplyObjectKey(go, it.key(), it.value(), isInstance);
    }
}

// The keys "prefab", "children" and, on an instance, "overrides" pass without effect, as
// BuildObject handles them itself.
void SceneLoader::ApplyObjectKey(GameObject* go, std::string_view k, const JsonValue& v, bool isInstance) {
    if (!IsObjectKey(k)) Fail("a key of an object (name, tag, layer, active, transform, components, children" +
                              std::string(isInstance ? ", prefab, overrides)" : ")"));
    if (k == "name") {
        if (!v.is_string()) Fail("a string");
        go->name = v.get<std::string>();
    } else if (k == "tag") {
        if (!v.is_string()) Fail("a string");
        go->tag = v.get<std::string>();
    } else if (k == "layer") {
        // Compared as 64 bits, so that a number too large for int is refused here and not cut down
        // to a valid layer.
        if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 31) Fail("a layer 0..31");
        go->layer = v.get<int>();
    } else if (k == "active") {
        if (!v.is_boolean()) Fail("a boolean");
        go->SetActive(v.get<bool>());
    } else if (k == "transform") {
        ApplyTransform(go->transform(), v);
    } else if (k == "components") {
        if (!v.is_array()) Fail("an array of components");
        for (size_t i = 0; i < v.size(); ++i) {
            PathGuard gi(*this, i);
            // Adds components even on a prefab instance. To change one that the prefab already
            // has, the file uses "overrides".
            ApplyComponent(go, v[i], true);
        }
    } else if (k == "overrides" && !isInstance) {
        Fail("\"overrides\" only on a prefab instance");
    }
}

// Sets just the parts that are named, so on a prefab instance the others keep the prefab's values.
void SceneLoader::ApplyTransform(Transform* t, const JsonValue& j) {
    if (!j.is_object()) Fail("an object with position, rotation, scale");
    for (auto it = j.begin(); it != j.end(); ++it) {
        PathGuard g(*this, it.key());
        if (it.key() == "position") {
            Vector3 v;
            FieldCodec<Vector3>::Read(v, it.value(), *this);
            t->SetLocalPosition(v);
        } else if (it.key() == "rotation") {
            Quaternion q;
            FieldCodec<Quaternion>::Read(q, it.value(), *this);
            t->SetLocalRotation(q);
        } else if (it.key() == "scale") {
            Vector3 v;
            FieldCodec<Vector3>::Read(v, it.value(), *this);
            t->SetLocalScale(v);
        } else {
            Fail("position, rotation or scale");
        }
    }
}

// With mayAdd each entry adds a new component, so two entries of one type give two components.
// Without it the entry changes the first component of that type or of a derived one, and fails if
// there is none.
void SceneLoader::ApplyComponent(GameObject* go, const JsonValue& j, bool mayAdd) {
    if (!j.is_object()) Fail("a component object with \"type\"");
    // Looked up ahead of the loop, so "type" may stand anywhere among the keys.
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) {
        PathGuard g(*this, "type");
        Fail("a component type name");
    }
    const TypeInfo* type = TypeRegistry::Find(typeIt->str());
    if (!type) {
        PathGuard g(*this, "type");
        Fail("a registered component type (unknown \"" + typeIt->get<std::string>() + "\")");
    }
    // Transform is looked up even with mayAdd, since an object already has one and the entry is
    // meant for it.
    Component* c = !mayAdd || type->IsA(typeid(Transform)) ? FindRegistered(go, *type) : nullptr;
    if (!c) {
        if (!mayAdd) {
            PathGuard g(*this, "type");
            Fail("a component the prefab object has (no " + type->name + " on \"" + go->name + "\")");
        }
        c = type->add(go);
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string_view k = it.key();
        if (k == "type") continue;
        PathGuard g(*this, k);
        if (k == "enabled") {
            if (!it->is_boolean()) Fail("a boolean");
            if (auto* b = ComponentCast<Behaviour>(c)) b->SetEnabled(it->get<bool>());
            continue;
        }
        // Searched in the type the file names, even when the component found is of a derived type.
        const FieldInfo* f = type->FindField(k);
        if (!f) Fail("a field of " + type->name + " (unknown field \"" + std::string(k) + "\")");
        // The field's reader gets this loader, through which it reports errors, loads assets and
        // defers references.
        f->read(c, it.value(), *this);
    }
}

void SceneLoader::ApplyOverrides(GameObject* root, const JsonValue& j) {
    // {"Child/Path": {"name"?, "active"?, "transform"?, "components": [{"type", fields...}], "add"?, "children"?}}
    if (!j.is_object()) Fail("an object of child path -> changes");
    for (auto it = j.begin(); it != j.end(); ++it) {
        PathGuard g(*this, it.key());
        // Looked up when its turn comes, so an entry can address children that an earlier entry
        // has added.
        GameObject* target = FindChildPath(root, it.key());
        if (!target) Fail("a path inside the prefab (no \"" + std::string(it.key()) + "\")");
        const JsonValue& v = it.value();
        if (!v.is_object()) Fail("an object of changes");
        for (auto kv = v.begin(); kv != v.end(); ++kv) {
            PathGuard gk(*this, kv.key());
            if (kv.key() == "components") {
                if (!kv->is_array()) Fail("an array of components");
                for (size_t i = 0; i < kv->size(); ++i) {
                    PathGuard gi(*this, i);
                    // Here "components" changes existing ones; new ones go under "add". This
                    // differs from the same key on an object.
                    ApplyComponent(target, (*kv)[i], false);
                }
            } else if (kv.key() == "add") {
                if (!kv->is_array()) Fail("an array of components");
                for (size_t i = 0; i < kv->size(); ++i) {
                    PathGuard gi(*this, i);
                    ApplyComponent(target, (*kv)[i], true);
                }
            } else if (kv.key() == "children") {
                // New objects under a prefab object (a variant's extra parts).
                if (!kv->is_array()) Fail("an array of objects");
                for (size_t i = 0; i < kv->size(); ++i) {
                    PathGuard gi(*this, i);
                    // The new objects go through BuildObject, so they may be prefab instances
                    // themselves and count towards the depth limit.
                    Engine::AdoptTemplateChild(BuildObject((*kv)[i]), target);
                }
            } else if (kv.key() == "name" || kv.key() == "tag" || kv.key() == "layer" || kv.key() == "active" ||
                       kv.key() == "transform") {
                ApplyObjectKey(target, kv.key(), kv.value(), true);
            } else {
                Fail("name, tag, layer, active, transform, components, add or children");
            }
        }
    }
}

void SceneLoader::DeferRef(const JsonValue& v, std::type_index want, std::function<bool(Object*)> assign) {
    if (v.is_object() && v.contains("prefab")) {
        // Prefab references need no other object of this file.
        if (!assign(Resolve(v, want))) Fail("a reference to a " + TypeLabel(want) + " (the prefab has none)");
        return;
    }
    // Keeps the address of the value and not a copy of it, along with the path, because parts_
    // will have moved on by the time Finish checks it.
    refs_.push_back({KeepPath(), &v, want, std::move(assign)});
}

void SceneLoader::DeferCall(const JsonValue& v, PersistentCall* out) { calls_.push_back({KeepPath(), &v, out}); }

// Assets do not depend on the objects of the file, so they are loaded at once, and a missing one
// is reported at the path being read.
std::shared_ptr<void> SceneLoader::LoadAsset(std::type_index type, const std::string& path) {
    std::shared_ptr<void> a = Resources::LoadAny(type, path);
    if (!a) Fail("an existing resource (\"" + path + "\" not found)");
    return a;
}

// Gives null for a JSON null and otherwise an object or a named component; anything else fails.
Object* SceneLoader::Resolve(const JsonValue& v, std::type_index /*want*/) {
    if (v.is_null()) return nullptr;
    if (v.is_string()) return ResolvePath(v.str(), {});
    if (!v.is_object()) Fail("a reference: null, \"Root/Child\", {\"path\", \"component\"} or {\"prefab\"}");
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "path" && it.key() != "component" && it.key() != "prefab") {
            PathGuard g(*this, it.key());
            Fail("a reference {\"path\"(, \"component\")} or {\"prefab\"}");
        }
    std::string_view component;
    if (auto c = v.find("component"); c != v.end()) {
        if (!c->is_string()) Fail("a component type name in \"component\"");
        component = c->str();
    }
    if (auto p = v.find("prefab"); p != v.end()) {
        if (!p->is_string()) Fail("a prefab path");
        GameObject* go = nullptr;
        {
            // The guard ends with this block, so that a missing component is reported at the
            // reference and not at its "prefab" key.
            PathGuard g(*this, "prefab");
            go = Prefab(p->get<std::string>());
        }
        return PickComponent(go, component, "");
    }
    auto path = v.find("path");
    if (path == v.end() || !path->is_string()) Fail("a reference {\"path\": \"Root/Child\"}");
    return ResolvePath(path->str(), component);
}

// For "/Gun/Body/Grip" the leading slash is dropped, "Gun" is looked up among the roots and
// "Body/Grip" below it. "Gun" alone and "Gun/" both give the root, the latter through the empty
// path in FindChildPath.
Object* SceneLoader::ResolvePath(std::string_view path, std::string_view component) {
    std::string_view pv = path;
    if (!pv.empty() && pv.front() == '/') pv.remove_prefix(1);
    const size_t slash = pv.find('/');
    const std::string_view rootName = pv.substr(0, slash);
    GameObject* go = rootsByName_.Find(rootName);
    if (go && slash != std::string_view::npos) go = FindChildPath(go, pv.substr(slash + 1));
    if (!go) Fail("a reference to an object of this file (no object at \"" + std::string(path) + "\")");
    return PickComponent(go, component, path);
}

Object* SceneLoader::PickComponent(GameObject* go, std::string_view component, std::string_view shownPath) {
    if (component.empty()) return go;  // the field's own type picks the component
    const TypeInfo* named = TypeRegistry::Find(component);
    if (!named) Fail("a registered component type (unknown \"" + std::string(component) + "\")");
    // A component of a derived type also satisfies the name.
    if (Component* c = FindRegistered(go, *named)) return c;
    Fail("a component " + std::string(component) + " on \"" + std::string(shownPath) + "\"");
}

std::string SceneLoader::TypeLabel(std::type_index t) {
    if (const TypeInfo* info = TypeRegistry::Find(t)) return info->name;
    int status = 0;
    // The result is allocated with malloc and has to be freed. When demangling fails, the raw name
    // is used and free gets a null pointer, which does nothing.
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : t.name();
    std::free(d);
    return out;
}

}  // namespace platform
