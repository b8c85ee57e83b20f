/*
 * Builds scene objects, attaches their components, keeps their active state and searches the
 * loaded scenes by name, path or tag. An object starts as a template that owns only a Transform,
 * and becomes part of a scene when it is put among a scene's roots or linked under a parent that
 * is in one. Two parallel lists, components_ and castRows_, must change together, because
 * component lookup uses an index from one to read the other. Waking and deactivating are handed to
 * Engine, while the searches walk the roots of each loaded scene and skip inactive objects.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace platform {

// The Transform goes in first and so takes index 0 of both lists, which ReplaceTransform relies
// on. scene_ stays null, and that is what marks the object as a template.
std::unique_ptr<GameObject> GameObject::NewTemplate(std::string name) {
    std::unique_ptr<GameObject> owned(new GameObject());
    owned->name = std::move(name);
    auto t = std::make_unique<Transform>();
    t->gameObject_ = owned.get();
    t->BindType(TypeIndexOf<Transform>());
    owned->transform_ = t.get();
    // Room for the transform and a few components, so that building an
    // object does not grow both lists one step at a time.
    owned->castRows_.reserve(4);
    owned->components_.reserve(4);
    owned->castRows_.push_back(t->castRow_);
    owned->components_.push_back(std::move(t));
    return owned;
}

GameObject* GameObject::New(std::string name) { return New(std::move(name), nullptr); }

GameObject* GameObject::New(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned = NewTemplate(std::move(name));
    GameObject* go = owned.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        Engine::AdoptTemplateChild(std::move(owned), p);
        // Under a template parent scene_ is still null, so the new object stays inactive like the
        // rest of that tree.
        if (go->scene_) go->activeInHierarchy_ = p->activeInHierarchy_;
    } else {
        Scene* s = SceneManager::GetActiveScene();
        go->scene_ = s;
        s->roots_.push_back(std::move(owned));
        go->activeInHierarchy_ = true;
    }
    return go;
}

GameObject::~GameObject() {
    MarkDead();
    // Children first, so that no child outlives its parent's transform.
    children_.clear();
    components_.clear();
    castRows_.clear();
}

// Both lists and the back pointer are filled before OnAttached runs, so the hook can already look
// up its siblings. On an inactive object or a template nothing is woken here.
Component* GameObject::Attach(std::unique_ptr<Component> c, uint32_t phaseMask, uint32_t typeIndex) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->BindType(typeIndex);
    raw->phaseMask_ = phaseMask;
    castRows_.push_back(raw->castRow_);
    components_.push_back(std::move(c));
    ++componentsVersion_;
    raw->OnAttached();
    if (activeInHierarchy_) Engine::Awaken(this);
    return raw;
}

Component* GameObject::AddComponentOfType(const TypeInfo& type) { return type.add(this); }

// Swaps the transform in place, keeping pose, parent, children and sibling position. The old one
// is owned by components_[0] until that slot is overwritten, so everything read from it must be
// copied before then; afterwards, pointers to it dangle.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> t, uint32_t typeIndex) {
    Transform* old = transform_;
    t->gameObject_ = this;
    t->BindType(typeIndex);
    t->CopyPoseFrom(*old);
    t->parent_ = old->parent_;
    t->children_ = old->children_;
    for (Transform* c : t->children_) c->parent_ = t.get();
    if (old->parent_)
        for (Transform*& sib : old->parent_->children_)
            if (sib == old) sib = t.get();
    transform_ = t.get();
    castRows_[0] = t->castRow_;
    components_[0] = std::move(t);
    ++componentsVersion_;
    ++Transform::hierarchyVersion_;  // another transform object in the same place
    transform_->OnAttached();
}

// On a template only the flag is stored. In a scene, a root counts as having an active parent.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!scene_) return;
    const Transform* p = transform_->parent();
    RefreshActiveInHierarchy(p ? p->gameObject()->activeInHierarchy_ : true);
}

// Acts only when the effective state changes: switching on a child of an inactive parent gives
// false && true, still false, so nothing is woken.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    if (now)
        Engine::Awaken(this);
    else
        Engine::Deactivate(this);
}

namespace {
GameObject* FindInTree(GameObject* go, std::string_view name) {
    // An inactive object hides its whole subtree, so the search need not go deeper.
    if (!go->activeInHierarchy()) return nullptr;
    if (go->name == name) return go;
    for (int i = 0; i < go->transform()->childCount(); ++i)
        if (GameObject* f = FindInTree(go->transform()->GetChild(i)->gameObject(), name)) return f;
    return nullptr;
}
}  // namespace

// A plain name is searched depth first through each tree. For "/A/B/C" the leading slash is
// dropped, a root named "A" is matched, and its transform is asked for "B/C".
GameObject* GameObject::Find(std::string_view nameOrPath) {
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    std::string_view path = nameOrPath;
    const bool rooted = !path.empty() && path.front() == '/';
    if (rooted) path.remove_prefix(1);
    for (Scene* s : SceneManager::LoadedScenes()) {
        for (GameObject* root : s->GetRootGameObjects()) {
            if (!isPath) {
                if (GameObject* f = FindInTree(root, nameOrPath)) return f;
                continue;
            }
            // A path names a root and then children under it.
            size_t slash = path.find('/');
            if (root->name != path.substr(0, slash) || !root->activeInHierarchy()) continue;
            Transform* t = root->transform()->Find(path.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::AllRoots() {
    std::vector<GameObject*> out;
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) out.push_back(root);
    return out;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) {
            root->ForEachInTree([&](GameObject* o) {
                // The tree walk cannot stop early, so the !found test keeps the first match in
                // hierarchy order.
                if (!found && o->activeInHierarchy_ && o->tag == tag) found = o;
            });
            if (found) return found;
        }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects())
            root->ForEachInTree([&](GameObject* o) {
                if (o->activeInHierarchy_ && o->tag == tag) out.push_back(o);
            });
    return out;
}

}  // namespace platform
