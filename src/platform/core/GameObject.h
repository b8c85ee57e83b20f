// A named object of a scene: tag, layer, active flag, a Transform and its
// components. Objects are owned by their scene (roots) or their parent.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;
struct TypeInfo;

template <class Sig>
using BehaviourMember = Sig Behaviour::*;

// `bit` when T's `&T::name` is not Behaviour's own (of signature `Sig`), or
// when the name is overloaded and cannot be told apart.
#define CARPARK_OVERRIDES(name, Sig, bit)                                                       \
    if constexpr (requires { &T::name; }) {                                                     \
        if constexpr (!std::is_same_v<decltype(&T::name), BehaviourMember<Sig>>) m |= (bit); \
    } else {                                                                                    \
        m |= (bit);                                                                             \
    }

template <class T>
constexpr uint32_t PhaseMaskOf() {
    uint32_t m = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        CARPARK_OVERRIDES(OnTriggerEnter, void(Collider*), kHearsTriggerEnter)
        CARPARK_OVERRIDES(OnTriggerStay, void(Collider*), kHearsTriggerStay)
        CARPARK_OVERRIDES(OnTriggerExit, void(Collider*), kHearsTriggerExit)
        CARPARK_OVERRIDES(OnCollisionEnter, void(const Collision&), kHearsCollisionEnter)
        CARPARK_OVERRIDES(OnCollisionStay, void(const Collision&), kHearsCollisionStay)
        CARPARK_OVERRIDES(OnCollisionExit, void(const Collision&), kHearsCollisionExit)
        CARPARK_OVERRIDES(OnTriggerEnter2D, void(Collider2D*), kHearsTriggerEnter2D)
        CARPARK_OVERRIDES(OnTriggerStay2D, void(Collider2D*), kHearsTriggerStay2D)
        CARPARK_OVERRIDES(OnTriggerExit2D, void(Collider2D*), kHearsTriggerExit2D)
        CARPARK_OVERRIDES(OnCollisionEnter2D, void(const Collision2D&), kHearsCollisionEnter2D)
        CARPARK_OVERRIDES(OnCollisionExit2D, void(const Collision2D&), kHearsCollisionExit2D)
        if constexpr (requires { &T::Update; }) {
            if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) m |= kPhaseUpdate;
        } else {
            m |= kPhaseUpdate;
        }
        if constexpr (requires { &T::FixedUpdate; }) {
            if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) m |= kPhaseFixedUpdate;
        } else {
            m |= kPhaseFixedUpdate;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) m |= kPhaseLateUpdate;
        } else {
            m |= kPhaseLateUpdate;
        }
    }
    return m;
}
#undef CARPARK_OVERRIDES

class GameObject final : public Object {
public:
    // A new active object at the root of the active scene.
    static GameObject* New(std::string name = "GameObject");
    // A new object under `parent` (root of the active scene when null).
    static GameObject* New(std::string name, Transform* parent);
    // A new object outside every scene (a template: prefab or load in
    // progress). Children made with New(name, templ->transform()) stay
    // templates too. Engine::Adopt places a template tree into a scene.
    static std::unique_ptr<GameObject> NewTemplate(std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    Scene* scene() const { return scene_; }
    // True while the object sits outside every scene (a prefab template).
    bool isTemplate() const { return scene_ == nullptr; }

    template <class T> T* AddComponent();
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added, replaced or removed, so that
    // what is cached about the set (a renderer's mesh filter) can be checked.
    uint32_t componentsVersion() const { return componentsVersion_; }
    Component* AddComponentOfType(const TypeInfo& type);

    // Scene queries: active objects only.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // The first active component of type T in the loaded scenes (inactive
    // objects too when asked), in hierarchy order; or null.
    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // Every root object of every loaded scene, the persistent one last.
    static std::vector<GameObject*> AllRoots();

    // Visits this object and its descendants, depth first.
    template <class F> void ForEachInTree(F&& f);

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    friend class SceneLoader;
    friend class ObjectCloner;
    GameObject() = default;
    Component* Attach(std::unique_ptr<Component> c, uint32_t phaseMask, uint32_t typeIndex);
    void ReplaceTransform(std::unique_ptr<Transform> t, uint32_t typeIndex);
    void RefreshActiveInHierarchy(bool parentActive);

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<type_detail::CastRow*> castRows_;  // each component's cast row, same order
    std::vector<std::unique_ptr<GameObject>> children_;  // same order as transform children
    Scene* scene_ = nullptr;
    uint32_t componentsVersion_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until placed in a scene
    bool destroyQueued_ = false;
};


template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    if constexpr (std::is_base_of_v<Transform, T>) {
        auto t = std::make_unique<T>();
        T* raw = t.get();
        ReplaceTransform(std::move(t), TypeIndexOf<T>());
        return raw;
    } else {
        return static_cast<T*>(Attach(std::make_unique<T>(), PhaseMaskOf<T>(), TypeIndexOf<T>()));
    }
}

template <class T>
T* GameObject::GetComponent() const {
    // The rows sit beside the components, so a miss costs two reads.
    const uint32_t want = TypeIndexOf<T>();
    type_detail::CastRow* const* rows = castRows_.data();
    const size_t n = castRows_.size();
    for (size_t i = 0; i < n; ++i) {
        const int32_t v = rows[i][want].load(std::memory_order_relaxed);
        if (v == type_detail::kNotA) [[likely]]
            continue;
        if (v != type_detail::kUnknown) return type_detail::Apply<T>(components_[i].get(), v);
        if (T* p = type_detail::FirstCast<T>(components_[i].get())) return p;  // learns the entry
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (T* p = ComponentCast<T>(c.get())) out.push_back(p);
    return out;
}

template <class F>
void GameObject::ForEachInTree(F&& f) {
    f(this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(f);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* p = GetComponent<T>()) return p;
    for (const auto& child : children_)
        if (T* p = child->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* p : GetComponents<T>()) out.push_back(p);
    for (const auto& child : children_)
        for (T* p : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(p);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* p = t->gameObject()->GetComponent<T>()) return p;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* root : AllRoots())
        for (T* c : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
}
template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* root : AllRoots())
        if (T* c = root->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return gameObject_->GetComponentsInChildren<T>(inc);
}

}  // namespace platform
