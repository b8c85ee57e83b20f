// Components: the parts of a GameObject. Behaviours are components the engine
// calls at fixed moments of the frame (see Engine.h for the order).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/TypeIndex.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
class Collider2D;
struct Collision;
struct Collision2D;
class Coroutine;
class Routine;

struct MethodInfo;
class Behaviour;

// What a timed call calls: a registered method, or a member function kept as
// its bytes with a typed trampoline, so that scheduling never allocates.
struct TimedCallTarget {
    void (*trampoline)(Behaviour* self, const TimedCallTarget& t) = nullptr;
    const MethodInfo* method = nullptr;
    alignas(void*) unsigned char member[2 * sizeof(void*)] = {};
};

// Which of the per-frame calls a behaviour type overrides; the engine keeps a
// list per call so that types without an Update cost nothing each frame.
// The physics messages likewise: a message goes only to the behaviours
// whose type overrides its handler (the others' handlers do nothing).
enum PhaseBits : uint32_t {
    kPhaseUpdate = 1u << 0,
    kPhaseFixedUpdate = 1u << 1,
    kPhaseLateUpdate = 1u << 2,
    kHearsTriggerEnter = 1u << 8,
    kHearsTriggerStay = 1u << 9,
    kHearsTriggerExit = 1u << 10,
    kHearsCollisionEnter = 1u << 11,
    kHearsCollisionStay = 1u << 12,
    kHearsCollisionExit = 1u << 13,
    kHearsTriggerEnter2D = 1u << 14,
    kHearsTriggerStay2D = 1u << 15,
    kHearsTriggerExit2D = 1u << 16,
    kHearsCollisionEnter2D = 1u << 17,
    kHearsCollisionExit2D = 1u << 18,
};

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    // Defined in GameObject.h (they need the whole GameObject): include it where they are called.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // The registered type name ("" for an unregistered type).
    std::string TypeName() const;
    // The PhaseBits of its type: the per-frame calls and messages it overrides.
    uint32_t overrides() const { return phaseMask_; }

protected:
    Component() = default;
    // Called once the component is attached to its object, before Awake.
    virtual void OnAttached() {}

private:
    friend class GameObject;
    friend class Engine;
    template <class T> friend T* ComponentCast(Component* c);
    // Takes the type index of the most derived type (0 when unknown).
    void BindType(uint32_t typeIndex);

    GameObject* gameObject_ = nullptr;
    type_detail::CastRow* castRow_ = nullptr;  // what this type casts to, learnt as asked
    uint32_t typeIndex_ = 0;
    uint32_t phaseMask_ = 0;
    bool awoken_ = false;
    bool destroyQueued_ = false;
};

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Lifecycle. Override what you need; keep overrides public.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics messages, sent by the physics layer.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*c*/) {}
    virtual void OnCollisionStay(const Collision& /*c*/) {}
    virtual void OnCollisionExit(const Collision& /*c*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*c*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*c*/) {}

    // Timed calls on scaled time. A method is named either by its registered
    // name or by member pointer; a call is found again only by the same form.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float first, float rate);
    bool IsInvoking(const std::string& method) const;
    void CancelInvoke(const std::string& method);
    template <class T> void Invoke(void (T::*fn)(), float delay);
    template <class T> void InvokeRepeating(void (T::*fn)(), float first, float rate);
    template <class T> bool IsInvoking(void (T::*fn)()) const;
    template <class T> void CancelInvoke(void (T::*fn)());
    void CancelInvoke();
    bool IsInvoking() const;

    // Routines (C++20 coroutines returning platform::Routine).
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();

private:
    friend class Engine;
    friend class GameObject;
    // FNV-1a of a key's bytes: a method's name or a member pointer.
    static uint64_t HashKey(const void* bytes, size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        uint64_t h = 1469598103934665603ull;
        for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
        return h;
    }
    static uint64_t MethodKey(const std::string& method);
    template <class T> static uint64_t MemberKey(void (T::*fn)());
    template <class T> static TimedCallTarget MemberTarget(void (T::*fn)());
    void ScheduleCall(uint64_t key, const TimedCallTarget& target, float delay, float rate);
    void ScheduleNamed(const std::string& method, float delay, float rate);
    bool IsInvokingKey(uint64_t key) const;
    void CancelInvokeKey(uint64_t key);

    bool enabled_ = true;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledInWorld_ = false;  // OnEnable ran and OnDisable has not
    int listIndex_[3] = {-1, -1, -1};
};

template <class T>
uint64_t Behaviour::MemberKey(void (T::*fn)()) {
    // Names hash with the top bit clear, members with it set, so the two kinds never meet.
    static_assert(sizeof(fn) <= sizeof(TimedCallTarget::member));
    return HashKey(&fn, sizeof(fn)) | (1ull << 63);
}
template <class T>
TimedCallTarget Behaviour::MemberTarget(void (T::*fn)()) {
    TimedCallTarget t;
    std::memcpy(t.member, &fn, sizeof(fn));
    t.trampoline = [](Behaviour* self, const TimedCallTarget& tt) {
        void (T::*f)();
        std::memcpy(&f, tt.member, sizeof(f));
        (static_cast<T*>(self)->*f)();
    };
    return t;
}
template <class T> void Behaviour::Invoke(void (T::*fn)(), float delay) {
    ScheduleCall(MemberKey(fn), MemberTarget(fn), delay, -1.0f);
}
template <class T> void Behaviour::InvokeRepeating(void (T::*fn)(), float first, float rate) {
    ScheduleCall(MemberKey(fn), MemberTarget(fn), first, rate);
}
template <class T> bool Behaviour::IsInvoking(void (T::*fn)()) const { return IsInvokingKey(MemberKey(fn)); }
template <class T> void Behaviour::CancelInvoke(void (T::*fn)()) { CancelInvokeKey(MemberKey(fn)); }

using MonoBehaviour = Behaviour;

namespace type_detail {
// `c` as a T by a learnt row entry `v` (neither kUnknown nor kNotA).
template <class T>
T* Apply(Component* c, int32_t v) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(c);
    else
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + (v - kBias));
}
}  // namespace type_detail

// `c` as a T (a component type or an interface it implements), or null: the
// same answer as dynamic_cast, read from the type's cast row once learnt.
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    const uint32_t want = TypeIndexOf<T>();
    if (c->castRow_) {
        const int32_t v = c->castRow_[want].load(std::memory_order_relaxed);
        if (v == type_detail::kNotA) return nullptr;
        if (v != type_detail::kUnknown) return type_detail::Apply<T>(c, v);
    }
    T* p = dynamic_cast<T*>(c);
    if (c->castRow_)
        type_detail::Learn(c->castRow_, want, p != nullptr,
                           p ? reinterpret_cast<const char*>(p) - reinterpret_cast<const char*>(c) : 0);
    return p;
}
template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

namespace type_detail {
// A cast whose row entry is not learnt yet, kept out of line so that the scan
// of an object's components stays short.
template <class T>
[[gnu::noinline]] T* FirstCast(Component* c) {
    return ComponentCast<T>(c);
}
}  // namespace type_detail

}  // namespace platform
