// Delivery of one event to an object's handlers, or to the nearest object up
// the hierarchy that has one. Handlers are gathered before any is called,
// so a handler may add, remove or destroy components as it likes.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

class ExecuteEvents {
public:
    // Sends the event to every active, enabled handler on `target`; true when
    // there was one.
    template <class H, class D>
    static bool Execute(GameObject* target, D& data, void (H::*fn)(D&));
    // Sends the event to the first object from `root` upwards that has a
    // handler; returns that object or null.
    template <class H, class D>
    static GameObject* ExecuteHierarchy(GameObject* root, D& data, void (H::*fn)(D&));
    template <class H>
    static bool CanHandle(const GameObject* go);
    // The first object from `root` upwards with a handler, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root);

private:
    static bool Live(const Component* c);
    // Scratch lists reused across calls; nested deliveries get their own.
    static std::vector<Ref<Component>>& Acquire();
    static void Release();
    struct Scratch {
        std::vector<Ref<Component>>& list = Acquire();
        ~Scratch() { Release(); }
    };
};

template <class H, class D>
bool ExecuteEvents::Execute(GameObject* target, D& data, void (H::*fn)(D&)) {
    if (!target) return false;
    Scratch scratch;
    std::vector<Ref<Component>>& found = scratch.list;
    for (const auto& c : target->components())
        if (ComponentCast<H>(c.get()) && Live(c.get())) found.emplace_back(c.get());
    for (size_t i = 0; i < found.size(); ++i)
        if (Component* c = found[i].get())
            if (H* h = ComponentCast<H>(c)) (h->*fn)(data);
    return !found.empty();
}

template <class H, class D>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* root, D& data, void (H::*fn)(D&)) {
    GameObject* go = GetEventHandler<H>(root);
    if (go) Execute<H>(go, data, fn);
    return go;
}

template <class H>
bool ExecuteEvents::CanHandle(const GameObject* go) {
    if (!go) return false;
    for (const auto& c : go->components())
        if (ComponentCast<H>(c.get()) && Live(c.get())) return true;
    return false;
}

template <class H>
GameObject* ExecuteEvents::GetEventHandler(GameObject* root) {
    for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
        if (CanHandle<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

}  // namespace platform
