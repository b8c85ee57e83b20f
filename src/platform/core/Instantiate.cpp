// Instantiate: a deep copy of an object tree through the reflected fields of
// its components, with references inside the tree pointing at the copies.
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"

namespace platform {

namespace {

// One copied component that still waits for its field pass. The pointers are borrowed, so both
// trees must stay alive until CloneTemplate has gone through the list.
struct Pair {
    const Component* from;
    Component* to;
    const TypeInfo* type;
};

// Builds the objects and components of one subtree, depth first, and records each copy in the map.
// Reflected fields are not copied here: a field may refer to an object later in the walk, whose
// copy does not exist yet.
std::unique_ptr<GameObject> CopyTree(const GameObject* src, CloneMap& map, std::vector<Pair>& pairs) {
    std::unique_ptr<GameObject> dst = GameObject::NewTemplate(src->name);
    dst->tag = src->tag;
    dst->layer = src->layer;
    if (!src->activeSelf()) dst->SetActive(false);
    map.map[src] = dst.get();
    for (const auto& c : src->components()) {
        const Component& original = *c;
        const TypeInfo* type = TypeRegistry::Find(typeid(original));
        Component* copy = nullptr;
        // The copy is asked for its transform instead of being given a second one. Only a type
        // other than plain Transform is added first, and dst->transform() is read after that add.
        if (c.get() == src->transform()) {
            if (type && std::type_index(typeid(original)) != std::type_index(typeid(Transform))) type->add(dst.get());
            copy = dst->transform();
            Transform* t = dst->transform();
            t->SetLocalPosition(src->transform()->localPosition());
            t->SetLocalRotation(src->transform()->localRotation());
            t->SetLocalScale(src->transform()->localScale());
        } else if (type) {
            copy = type->add(dst.get());
        } else {
            Debug::LogError(std::string("Instantiate: component type ") + typeid(original).name() +
                            " is not registered and was left out of the copy");
            continue;
        }
        if (auto* b = ComponentCast<Behaviour>(c.get()))
            if (auto* nb = ComponentCast<Behaviour>(copy)) nb->SetEnabled(b->enabled());
        map.map[c.get()] = copy;
        // A transform whose type is not registered still gets its map entry, so references to it
        // can be resolved, but it has no fields to copy.
        if (type) pairs.push_back({c.get(), copy, type});
    }
    for (int i = 0; i < src->transform()->childCount(); ++i) {
        std::unique_ptr<GameObject> child = CopyTree(src->transform()->GetChild(i)->gameObject(), map, pairs);
        Engine::AdoptTemplateChild(std::move(child), dst.get());
    }
    return dst;
}

}  // namespace

// Links the child by hand in both directions. The parent object owns it through its own children_,
// while the transform's children_ holds a plain pointer, so the two lists must grow together. The
// scene is then passed down the whole subtree.
void Engine::AdoptTemplateChild(std::unique_ptr<GameObject> child, GameObject* parent) {
    GameObject* go = child.get();
    go->transform_->parent_ = parent->transform_;
    go->transform_->Relinked();
    ++Transform::hierarchyVersion_;
    parent->transform_->children_.push_back(go->transform_);
    parent->children_.push_back(std::move(child));
    go->ForEachInTree([&](GameObject* o) { o->scene_ = parent->scene_; });
}

// Takes ownership of the trees and appends them in the order given, after setting the scene on
// every object in them.
void Engine::PlaceRoots(Scene* scene, std::vector<std::unique_ptr<GameObject>> roots) {
    ++Transform::hierarchyVersion_;
    scene->roots_.reserve(scene->roots_.size() + roots.size());
    for (auto& r : roots) {
        r->ForEachInTree([&](GameObject* o) { o->scene_ = scene; });
        scene->roots_.push_back(std::move(r));
    }
}

// Works in two passes: CopyTree fills the map, then the fields are copied with the complete map at
// hand. A field on the root that points at its last child therefore finds that child's copy. The
// inner loop climbs from the component's own type through its bases, since each level lists its
// fields separately.
std::unique_ptr<GameObject> Engine::CloneTemplate(const GameObject* original) {
    CloneMap map;
    std::vector<Pair> pairs;
    std::unique_ptr<GameObject> root = CopyTree(original, map, pairs);
    for (const Pair& p : pairs)
        for (const TypeInfo* t = p.type; t; t = t->base)
            for (const FieldInfo& f : t->fields) f.copy(p.from, p.to, map);
    return root;
}

GameObject* Engine::Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    std::unique_ptr<GameObject> copy = CloneTemplate(original);
    // With a parent given, or a template as the original, the local values from CopyTree stand.
    // Otherwise a child at local (1,0,0) under an unrotated, unscaled parent at (10,0,0) gives a
    // root copy at (11,0,0).
    if (!original->isTemplate() && !parent) {
        // A copy of a child object placed at the root keeps the world pose.
        copy->transform()->SetLocalPosition(original->transform()->position());
        copy->transform()->SetLocalRotation(original->transform()->rotation());
        copy->transform()->SetLocalScale(original->transform()->lossyScale());
    }
    copy->name += "(Clone)";
    return Adopt(std::move(copy), nullptr, parent);
}

GameObject* Engine::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!original) return nullptr;
    return PlaceCopy(CloneTemplate(original), position, rotation, parent);
}

GameObject* Engine::PlaceCopy(std::unique_ptr<GameObject> copy, Vector3 position, Quaternion rotation,
                              Transform* parent) {
    copy->name += "(Clone)";
    // The pose is in world space; set it once the copy sits under its parent.
    GameObject* go = copy.get();
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalRotation(rotation);
    if (parent) {
        // Remembered because the flag is cleared for the adoption; a copy of an inactive original
        // must end up inactive too.
        const bool wasActive = go->activeSelf();
        // Adopt wakes the copy; place it first so that Awake sees the final pose.
        go->activeSelf_ = false;
        Adopt(std::move(copy), nullptr, parent);
        go->transform()->SetPositionAndRotation(position, rotation);
        go->SetActive(wasActive);
        return go;
    }
    return Adopt(std::move(copy), nullptr, nullptr);
}

}  // namespace platform
