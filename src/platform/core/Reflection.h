// Reflection: each component type registers once with its name, its fields
// and its bindable methods, so that scene files can create and fill it,
// buttons can call it by name and Instantiate can copy it.
//
//   TypeRegistry::Register<Door>("Door")
//       .Field("speed", &Door::speed)
//       .Field("target", &Door::target)
//       .Method("Open", &Door::Open)
//       .Method("OpenBy", &Door::OpenBy);   // one int, float, bool, string or object argument
//
// Registration is explicit: every subsystem has one function that registers
// its types, called once at start-up.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonDocument.h"
#include "platform/core/Math.h"

namespace platform {

using Json = nlohmann::json;  // asset files; scene and prefab files are JsonDocuments

// A scene or prefab file that cannot be loaded: one message naming the
// file, the JSON path and what was expected.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a field decoder may ask of the loader.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    [[noreturn]] virtual void Fail(const std::string& expected) = 0;
    // `part` stays valid until its PopPath (a key of the document or a literal).
    virtual void PushPath(std::string_view part) = 0;
    virtual void PushIndex(size_t index) = 0;
    virtual void PopPath() = 0;
    // Resolve a reference once the whole file is built. `assign` receives the
    // object named (a GameObject, or the component named in the reference;
    // null for JSON null) and returns false when it holds nothing of the
    // field's type. `want` names that type in messages.
    virtual void DeferRef(const JsonValue& v, std::type_index want, std::function<bool(Object*)> assign) = 0;
    virtual void DeferCall(const JsonValue& v, PersistentCall* out) = 0;
    virtual std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& path) = 0;
};

struct PathGuard {
    FieldReader& r;
    // The part must outlive the guard: the reader may keep only a view of it.
    PathGuard(FieldReader& reader, std::string_view part) : r(reader) { r.PushPath(part); }
    PathGuard(FieldReader& reader, const char* part) : r(reader) { r.PushPath(part); }
    PathGuard(FieldReader& reader, std::string&& part) = delete;
    PathGuard(FieldReader& reader, size_t index) : r(reader) { r.PushIndex(index); }
    PathGuard(FieldReader& reader, int index) : r(reader) { r.PushIndex(static_cast<size_t>(index)); }
    ~PathGuard() { r.PopPath(); }
};

// Old object -> copy, for Instantiate.
struct CloneMap {
    std::unordered_map<const Object*, Object*> map;
    Object* Remap(Object* o) const {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    }
};

struct FieldInfo {
    std::string name;
    std::function<void(void* obj, const JsonValue& v, FieldReader& r)> read;
    std::function<void(const void* src, void* dst, const CloneMap& m)> copy;
};

struct MethodInfo {
    enum class Arg { None, Int, Float, Bool, String, Object };
    std::string name;
    Arg arg = Arg::None;
    std::function<void(Component*, const MethodArg&)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    std::function<Component*(GameObject*)> add;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    bool IsA(std::type_index t) const;
};

struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view n) const;
};

struct EnumInfo {
    std::vector<std::pair<std::string, int>> values;
};

// ---- value codecs ------------------------------------------------------

template <class V, class = void>
struct FieldCodec;

namespace reflect_detail {
const RecordInfo* FindRecord(std::type_index t);
const EnumInfo* FindEnum(std::type_index t);
float ReadNumber(const JsonValue& j, FieldReader& r);
// Exactly `n` numbers into `out`; anything else fails with `what`.
void ReadFloats(float* out, int n, const JsonValue& j, FieldReader& r, const char* what);
}  // namespace reflect_detail

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_same_v<V, bool>>> {
    static void Read(V& out, const JsonValue& j, FieldReader& r) {
        if (!j.is_boolean()) r.Fail("a boolean");
        out = j.get<bool>();
    }
    static void Copy(V& dst, const V& src, const CloneMap&) { dst = src; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static void Read(V& out, const JsonValue& j, FieldReader& r) {
        if (!j.is_number_integer()) r.Fail("an integer");
        out = static_cast<V>(j.get<int64_t>());
    }
    static void Copy(V& dst, const V& src, const CloneMap&) { dst = src; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static void Read(V& out, const JsonValue& j, FieldReader& r) { out = static_cast<V>(reflect_detail::ReadNumber(j, r)); }
    static void Copy(V& dst, const V& src, const CloneMap&) { dst = src; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& out, const JsonValue& j, FieldReader& r) {
        if (!j.is_string()) r.Fail("a string");
        out = j.get<std::string>();
    }
    static void Copy(std::string& dst, const std::string& src, const CloneMap&) { dst = src; }
};

template <>
struct FieldCodec<Vector2> {
    static void Read(Vector2& out, const JsonValue& j, FieldReader& r) {
        float f[2];
        reflect_detail::ReadFloats(f, 2, j, r, "an array of 2 numbers");
        out = {f[0], f[1]};
    }
    static void Copy(Vector2& d, const Vector2& s, const CloneMap&) { d = s; }
};
template <>
struct FieldCodec<Vector3> {
    static void Read(Vector3& out, const JsonValue& j, FieldReader& r) {
        float f[3];
        reflect_detail::ReadFloats(f, 3, j, r, "an array of 3 numbers");
        out = {f[0], f[1], f[2]};
    }
    static void Copy(Vector3& d, const Vector3& s, const CloneMap&) { d = s; }
};
template <>
struct FieldCodec<Vector4> {
    static void Read(Vector4& out, const JsonValue& j, FieldReader& r) {
        float f[4];
        reflect_detail::ReadFloats(f, 4, j, r, "an array of 4 numbers");
        out = {f[0], f[1], f[2], f[3]};
    }
    static void Copy(Vector4& d, const Vector4& s, const CloneMap&) { d = s; }
};
template <>
struct FieldCodec<Quaternion> {
    // Three numbers are Euler angles in degrees; four are x, y, z, w.
    static void Read(Quaternion& out, const JsonValue& j, FieldReader& r);
    static void Copy(Quaternion& d, const Quaternion& s, const CloneMap&) { d = s; }
};
template <>
struct FieldCodec<Color> {
    // [r, g, b], [r, g, b, a] or "#RRGGBB" / "#RRGGBBAA".
    static void Read(Color& out, const JsonValue& j, FieldReader& r);
    static void Copy(Color& d, const Color& s, const CloneMap&) { d = s; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& out, const JsonValue& j, FieldReader& r) {
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<int>());
            return;
        }
        const EnumInfo* info = reflect_detail::FindEnum(typeid(E));
        if (j.is_string() && info)
            for (const auto& [n, v] : info->values)
                if (n == j.str()) {
                    out = static_cast<E>(v);
                    return;
                }
        std::string names;
        if (info)
            for (const auto& [n, v] : info->values) names += (names.empty() ? "" : ", ") + n;
        r.Fail("one of the names " + names);
    }
    static void Copy(E& d, const E& s, const CloneMap&) { d = s; }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& out, const JsonValue& j, FieldReader& r) {
        Ref<T>* slot = &out;
        r.DeferRef(j, typeid(T), [slot](Object* o) {
            T* t = dynamic_cast<T*>(o);
            if constexpr (!std::is_same_v<T, GameObject>)
                if (!t)
                    if (auto* go = dynamic_cast<GameObject*>(o)) t = go->GetComponent<T>();
            *slot = Ref<T>(t);
            return t != nullptr || o == nullptr;
        });
    }
    static void Copy(Ref<T>& d, const Ref<T>& s, const CloneMap& m) {
        d = Ref<T>(dynamic_cast<T*>(m.Remap(s.get())));
    }
};

template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    // Assets by resource path, or null.
    static void Read(std::shared_ptr<T>& out, const JsonValue& j, FieldReader& r) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) r.Fail("a resource path");
        out = std::static_pointer_cast<T>(r.LoadAsset(typeid(T), j.get<std::string>()));
    }
    static void Copy(std::shared_ptr<T>& d, const std::shared_ptr<T>& s, const CloneMap&) { d = s; }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(std::vector<V>& out, const JsonValue& j, FieldReader& r) {
        if (!j.is_array()) r.Fail("an array");
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            PathGuard g(r, i);
            FieldCodec<V>::Read(out[i], j[i], r);
        }
    }
    static void Copy(std::vector<V>& d, const std::vector<V>& s, const CloneMap& m) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<V>::Copy(d[i], s[i], m);
    }
};

template <class... A>
struct FieldCodec<Event<A...>> {
    static void Read(Event<A...>& out, const JsonValue& j, FieldReader& r) {
        if (!j.is_array()) r.Fail("an array of bound calls");
        out.persistentCalls.clear();
        out.persistentCalls.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            PathGuard g(r, i);
            r.DeferCall(j[i], &out.persistentCalls[i]);
        }
    }
    static void Copy(Event<A...>& d, const Event<A...>& s, const CloneMap& m) {
        d.persistentCalls = s.persistentCalls;
        for (PersistentCall& c : d.persistentCalls)
            c.target = Ref<Component>(dynamic_cast<Component*>(m.Remap(c.target.get())));
    }
};

// Any other class type is a record registered with TypeRegistry::Record.
template <class S> struct IsRecordCandidate : std::true_type {};
template <class T> struct IsRecordCandidate<Ref<T>> : std::false_type {};
template <class T> struct IsRecordCandidate<std::shared_ptr<T>> : std::false_type {};
template <class T> struct IsRecordCandidate<std::vector<T>> : std::false_type {};
template <class... A> struct IsRecordCandidate<Event<A...>> : std::false_type {};
template <> struct IsRecordCandidate<std::string> : std::false_type {};
template <> struct IsRecordCandidate<Vector2> : std::false_type {};
template <> struct IsRecordCandidate<Vector3> : std::false_type {};
template <> struct IsRecordCandidate<Vector4> : std::false_type {};
template <> struct IsRecordCandidate<Quaternion> : std::false_type {};
template <> struct IsRecordCandidate<Color> : std::false_type {};

template <class S>
struct FieldCodec<S, std::enable_if_t<std::is_class_v<S> && IsRecordCandidate<S>::value>> {
    static const RecordInfo& Info(FieldReader* r) {
        const RecordInfo* info = reflect_detail::FindRecord(typeid(S));
        if (!info) {
            if (r) r->Fail(std::string("a registered record type (") + typeid(S).name() + " is not registered)");
            throw std::logic_error("record type not registered");
        }
        return *info;
    }
    static void Read(S& out, const JsonValue& j, FieldReader& r) {
        const RecordInfo& info = Info(&r);
        if (!j.is_object()) r.Fail("an object of record " + info.name);
        for (auto it = j.begin(); it != j.end(); ++it) {
            PathGuard g(r, it.key());
            const FieldInfo* f = info.FindField(it.key());
            if (!f) r.Fail("a field of record " + info.name + " (unknown field \"" + std::string(it.key()) + "\")");
            f->read(&out, it.value(), r);
        }
    }
    static void Copy(S& d, const S& s, const CloneMap& m) {
        for (const FieldInfo& f : Info(nullptr).fields) f.copy(&s, &d, m);
    }
};

// The object arrives as an `Arrives` (a component as Component*) and is cast
// through `T` (its registered type) to the member's `Owner`.
template <class Owner, class M, class T = Owner, class Arrives = T>
FieldInfo MakeField(std::string name, M Owner::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](void* obj, const JsonValue& v, FieldReader& r) {
        FieldCodec<M>::Read(static_cast<Owner*>(static_cast<T*>(static_cast<Arrives*>(obj)))->*member, v, r);
    };
    f.copy = [member](const void* src, void* dst, const CloneMap& m) {
        FieldCodec<M>::Copy(static_cast<Owner*>(static_cast<T*>(static_cast<Arrives*>(dst)))->*member,
                            static_cast<const Owner*>(static_cast<const T*>(static_cast<const Arrives*>(src)))->*member,
                            m);
    };
    return f;
}

// ---- registry ----------------------------------------------------------

class TypeRegistry;

// What a component type's registration adds to: its fields, bindable methods
// and base. Written beside the class (see CARPARK_REFLECT) or in place.
template <class T>
class ComponentBuilder {
public:
    explicit ComponentBuilder(TypeInfo& t) : t_(t) {}
    // Fields are read and written on T (through its base when the member
    // belongs to one).
    template <class C, class M>
    ComponentBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        // A component object in a scene file uses these two keys itself.
        if (name == "type" || name == "enabled")
            throw std::logic_error(t_.name + ": field name \"" + name +
                                   "\" is reserved in scene files; register the field under another name");
        // Objects arrive as Component*; cast through T to C.
        FieldInfo f = MakeField<C, M, T, Component>(std::move(name), member);
        t_.fields.push_back(std::move(f));
        return *this;
    }
    template <class C>
    ComponentBuilder& Method(std::string name, void (C::*fn)()) {
        MethodInfo m{std::move(name), MethodInfo::Arg::None, {}};
        m.invoke = [fn](Component* c, const MethodArg&) { (static_cast<C*>(static_cast<T*>(c))->*fn)(); };
        t_.methods.push_back(std::move(m));
        return *this;
    }
    template <class C, class A>
    ComponentBuilder& Method(std::string name, void (C::*fn)(A));
    // Fields and methods of a registered base type are found through it.
    template <class B>
    ComponentBuilder& Base();

private:
    TypeInfo& t_;
};

// What a record type's registration adds to: its fields.
template <class S>
class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& r) : r_(r) {}
    template <class M>
    RecordBuilder& Field(std::string name, M S::*member) {
        r_.fields.push_back(MakeField<S, M>(std::move(name), member));
        return *this;
    }

private:
    RecordInfo& r_;
};

class TypeRegistry {
public:
    template <class T>
    using Builder = ComponentBuilder<T>;

    template <class T>
    static Builder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo& t = Add(typeid(T), std::move(name));
        if constexpr (std::is_same_v<T, Transform>)
            t.add = [](GameObject* go) -> Component* { return go->transform(); };
        else
            t.add = [](GameObject* go) -> Component* { return go->AddComponent<T>(); };
        return Builder<T>(t);
    }

    template <class S>
    static RecordBuilder<S> Record(std::string name) {
        return RecordBuilder<S>(AddRecord(typeid(S), std::move(name)));
    }

    template <class E>
    static void Enum(std::vector<std::pair<std::string, E>> values) {
        EnumInfo info;
        for (auto& [n, v] : values) info.values.emplace_back(n, static_cast<int>(v));
        AddEnum(typeid(E), std::move(info));
    }

    // Names in value order from 0, "Name=7" to set one (see EnumNames).
    static void EnumByNames(std::type_index t, std::string_view names);

    static const TypeInfo* Find(std::type_index t);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();

private:
    static TypeInfo& Add(std::type_index t, std::string name);
    static RecordInfo& AddRecord(std::type_index t, std::string name);
    static void AddEnum(std::type_index t, EnumInfo info);
};

// Calling bindable methods by name, as timed calls and messages to an object do.
// The registered method `name` of `c`'s type or one of its bases, or null.
const MethodInfo* FindMethodOf(const Component& c, std::string_view name);
// Calls `c`'s method `name` when it takes no argument; false when there is none.
bool CallMethod(Component& c, std::string_view name);
// Calls `c`'s method `name` when it takes an int; false when there is none.
bool CallMethod(Component& c, std::string_view name, int arg);
// Calls `name` (no argument) on every component of `go` that has it, the
// components as they were when the message was sent; true when any took it.
bool SendMessage(GameObject& go, std::string_view name);

namespace reflect_detail {
template <class A>
constexpr MethodInfo::Arg ArgKind() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return MethodInfo::Arg::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return MethodInfo::Arg::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return MethodInfo::Arg::Float;
    else if constexpr (std::is_same_v<D, std::string>)
        return MethodInfo::Arg::String;
    else
        return MethodInfo::Arg::Object;
}
template <class A>
std::decay_t<A> ArgValue(const MethodArg& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&a)) return *b;
        if (auto* i = std::get_if<int>(&a)) return *i != 0;
        return false;
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
        if (auto* f = std::get_if<float>(&a)) return static_cast<D>(static_cast<int>(*f));
        return static_cast<D>(0);
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* f = std::get_if<float>(&a)) return static_cast<D>(*f);
        if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
        return static_cast<D>(0);
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&a)) return *s;
        return std::string();
    } else {
        static_assert(std::is_pointer_v<D>, "bindable methods take int, float, bool, string or an object pointer");
        if (auto* o = std::get_if<Object*>(&a)) return dynamic_cast<D>(*o);
        return nullptr;
    }
}
}  // namespace reflect_detail

template <class T>
template <class B>
ComponentBuilder<T>& ComponentBuilder<T>::Base() {
    t_.base = TypeRegistry::Find(typeid(B));
    return *this;
}

template <class T>
template <class C, class A>
ComponentBuilder<T>& ComponentBuilder<T>::Method(std::string name, void (C::*fn)(A)) {
    MethodInfo m{std::move(name), reflect_detail::ArgKind<A>(), {}};
    m.invoke = [fn](Component* c, const MethodArg& a) {
        (static_cast<C*>(static_cast<T*>(c))->*fn)(reflect_detail::ArgValue<A>(a));
    };
    t_.methods.push_back(std::move(m));
    return *this;
}

// ---- registration beside the class ---------------------------------------
//
// A type declares its registration with CARPARK_REFLECT (Component.h) and
// writes it in its own source file, naming each member once:
//
//   void Door::Reflect(platform::ComponentBuilder<Door>& r) {
//       r.FIELD(speed).FIELD(target).METHOD(Open).METHOD(OpenBy);
//   }
//
// FIELD_AS and METHOD_AS register a member under another name. A subsystem's
// register file only lists its types, bases before the types built on them:
//
//   platform::RegisterTypes<Door, SlidingDoor>();
#define FIELD(member) Field(#member, &ReflectSelf::member)
#define FIELD_AS(name, member) Field(name, &ReflectSelf::member)
#define METHOD(member) Method(#member, &ReflectSelf::member)
#define METHOD_AS(name, member) Method(name, &ReflectSelf::member)

template <class T>
void RegisterType() {
    if constexpr (std::is_base_of_v<Component, T>) {
        ComponentBuilder<T> b = TypeRegistry::Register<T>(T::kReflectName);
        T::Reflect(b);
    } else {
        RecordBuilder<T> b = TypeRegistry::Record<T>(T::kReflectName);
        T::Reflect(b);
    }
}

template <class... T>
void RegisterTypes() {
    (RegisterType<T>(), ...);
}

// An enumeration by its value names, blank- or comma-separated, in the order
// of their values from 0 ("Chase TopDown Wheel"); "Name=7" sets a value and
// the next names count on from it.
template <class E>
void EnumNames(std::string_view names) {
    static_assert(std::is_enum_v<E>);
    TypeRegistry::EnumByNames(typeid(E), names);
}

}  // namespace platform
