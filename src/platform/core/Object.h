// Base of everything that lives in a scene, and the weak handle `Ref<T>`
// that game code keeps across frames.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace platform {

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    bool IsAlive() const { return token_->alive; }

protected:
    void MarkDead() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
    int instanceId_;
};

// Weak handle to an Object (a GameObject or any component). Reads as null once
// the target is destroyed. Compare and test it like a pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? static_cast<const Object*>(p)->lifeToken() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace platform
