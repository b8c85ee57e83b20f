// Base of the puzzle's single-instance components. The first instance created
// registers itself; a later one destroys its own object. Instance() finds one in
// the open scenes when none is registered yet.
#pragma once

#include <string>
#include <typeinfo>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace Velkor_slidebox {

template <class T>
class Singleton : public platform::Behaviour {
public:
    static T* Instance() {
        if (instance_) return instance_.get();
        instance_ = platform::GameObject::FindObjectOfType<T>();
        if (!instance_)
            platform::Debug::LogWarning("An instance of " + TypeLabel() +
                                        " is needed in the scene, but there is none.");
        return instance_.get();
    }
    static bool IsInstance() { return static_cast<bool>(instance_); }

    void Awake() override {
        if (instance_ && instance_.get() != static_cast<T*>(this)) {
            duplicate_ = true;
            platform::Destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (instance_.get() == static_cast<T*>(this)) instance_ = nullptr;
    }

    static void ResetInstance() { instance_ = nullptr; }

protected:
    // Set on a second instance whose object is going away.
    bool duplicate_ = false;

private:
    static std::string TypeLabel() {
        if (const platform::TypeInfo* t = platform::TypeRegistry::Find(typeid(T))) return t->name;
        return typeid(T).name();
    }
    static inline platform::Ref<T> instance_;
};

}  // namespace Velkor_slidebox
