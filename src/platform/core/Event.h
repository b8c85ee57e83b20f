// Button clicks, value changes and other scene-bound events: calls bound in
// the scene file (a target component, a method and an optional constant
// argument) plus listeners added from code.
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class Component;
struct MethodInfo;

// The constant argument of a bound call, or none.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string, Object*>;

struct PersistentCall {
    Ref<Component> target;
    std::string method;
    MethodArg arg;
    bool hasArg = false;
    const MethodInfo* info = nullptr;
};

// Calls a bound method; a call without a constant passes the event's own
// value when the method takes one.
void InvokePersistent(const PersistentCall& call, const MethodArg& dynamicArg);

template <class... A>
class Event {
    static_assert(sizeof...(A) <= 1, "events carry at most one value");

public:
    std::vector<PersistentCall> persistentCalls;

    int AddListener(std::function<void(A...)> fn) {
        listeners_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t GetPersistentEventCount() const { return persistentCalls.size(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(A... args) {
        MethodArg dyn;
        if constexpr (sizeof...(A) == 1) dyn = ToArg(args...);
        // Copies of both lists first: a handler may rebind the event or destroy its owner.
        auto calls = persistentCalls;
        auto ls = listeners_;
        for (const PersistentCall& c : calls) InvokePersistent(c, dyn);
        for (auto& l : ls) l.second(args...);
    }

private:
    template <class V>
    static MethodArg ToArg(V v) {
        if constexpr (std::is_same_v<V, bool>)
            return v;
        else if constexpr (std::is_integral_v<V>)
            return static_cast<int>(v);
        else if constexpr (std::is_floating_point_v<V>)
            return static_cast<float>(v);
        else if constexpr (std::is_convertible_v<V, std::string>)
            return std::string(v);
        else if constexpr (std::is_convertible_v<V, Object*>)
            return static_cast<Object*>(v);
        else
            return std::monostate{};
    }
    std::vector<std::pair<int, std::function<void(A...)>>> listeners_;
    int nextId_ = 0;
};

using UnityEvent = Event<>;

}  // namespace platform
