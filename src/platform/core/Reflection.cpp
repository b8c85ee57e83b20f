/*
 * Holds the process-wide tables that tie component types, records and enumerations to their
 * reflection data, and decodes some field values from JSON. Registration fills the tables; lookups
 * by type or name read them, and member lookups on components follow base links so that inherited
 * members are found. Calls by name use the same lookup before invoking. Register a base before the
 * types built on it, since the link is looked up when it is declared.
 */
#include "platform/core/Reflection.h"

#include <charconv>
#include <string_view>
#include <unordered_map>

#include "platform/core/Debug.h"

namespace platform {
namespace {
// Scene files name a type per component: looked up by the name's view, no copy.
struct NameHash {
    using is_transparent = void;
    // A stored string and a view of the same text must hash alike for the lookup by view to work,
    // so both go through the view's hash.
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
struct Registry {
    // Owns the entries. Each is allocated separately, so the raw pointers in the two maps below
    // stay valid as the vector grows.
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> byName;
    std::unordered_map<std::type_index, std::unique_ptr<RecordInfo>> records;
    std::unordered_map<std::type_index, EnumInfo> enums;
};
Registry& Reg() {
    // Built on first use, so registration works whatever the order in which static objects are
    // constructed.
    static Registry r;
    return r;
}
}  // namespace

namespace {
// The engine's own Transform is always known, so that derived transforms
// (RectTransform) find it as their base; so are the core's value records.
struct CoreTypes {
    CoreTypes() {
        TypeRegistry::Register<Transform>("Transform");
        RegisterTypes<Bounds>();
    }
};
}  // namespace

// The static runs the constructor once, however often this is called. That constructor must not
// call TypeRegistry::Find, which would come back here while the static is still being built.
void RegisterCoreTypes() { static CoreTypes once; }

// Searches the type before its bases, so a derived field hides a base field of the same name. The
// result points into a vector and lasts only until that type's fields change.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

const MethodInfo* FindMethodOf(const Component& c, std::string_view name) {
    // Looks up the object's dynamic type. An unregistered subclass finds nothing, even when its
    // base is registered.
    const TypeInfo* t = TypeRegistry::Find(typeid(c));
    return t ? t->FindMethod(name) : nullptr;
}

bool CallMethod(Component& c, std::string_view name) {
    const MethodInfo* m = FindMethodOf(c, name);
    // The argument kind must match: a method that takes an int is not called without one, and the
    // overload below likewise refuses a method without an argument.
    if (!m || m->arg != MethodInfo::Arg::None) return false;
    m->invoke(&c, MethodArg{});
    return true;
}

bool CallMethod(Component& c, std::string_view name, int arg) {
    const MethodInfo* m = FindMethodOf(c, name);
    if (!m || m->arg != MethodInfo::Arg::Int) return false;
    m->invoke(&c, MethodArg{arg});
    return true;
}

bool SendMessage(GameObject& go, std::string_view name) {
    // Pointers are gathered first because a called method may add components, which could upset a
    // loop over the live list.
    std::vector<Component*> receivers;
    for (const auto& c : go.components()) receivers.push_back(c.get());
    bool received = false;
    // The call stands left of || so that it runs for each receiver; the other way round, the first
    // success would skip the rest.
    for (Component* c : receivers) received = CallMethod(*c, name) || received;
    return received;
}

bool TypeInfo::IsA(std::type_index t) const {
    for (const TypeInfo* x = this; x; x = x->base)
        if (x->type == t) return true;
    return false;
}

const FieldInfo* RecordInfo::FindField(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

TypeInfo& TypeRegistry::Add(std::type_index t, std::string name) {
    Registry& r = Reg();
    auto it = r.byType.find(t);
    if (it != r.byType.end()) {
        // Registering twice (a second start-up in one process) starts the entry over.
        TypeInfo& existing = *it->second;
        // Emptied in place rather than replaced, because base links and the table in Find keep its
        // address. The name stays the one given first.
        existing.fields.clear();
        existing.methods.clear();
        existing.base = nullptr;
        return existing;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = t;
    TypeInfo* raw = info.get();
    r.types.push_back(std::move(info));
    r.byType[t] = raw;
    r.byName[name] = raw;
    return *raw;
}

RecordInfo& TypeRegistry::AddRecord(std::type_index t, std::string name) {
    auto& slot = Reg().records[t];
    // Unlike Add, this makes a new object, so a pointer from FindRecord lasts only until the type
    // is registered again.
    slot = std::make_unique<RecordInfo>();
    slot->name = std::move(name);
    return *slot;
}

void TypeRegistry::AddEnum(std::type_index t, EnumInfo info) { Reg().enums[t] = std::move(info); }

// Splits the text at separators and numbers the words: "Chase TopDown=7 Wheel" gives 0, 7 and 8.
void TypeRegistry::EnumByNames(std::type_index t, std::string_view names) {
    EnumInfo info;
    int next = 0;
    size_t i = 0;
    auto isSep = [](char c) { return c == ' ' || c == ',' || c == '\n' || c == '\t'; };
    while (i < names.size()) {
        while (i < names.size() && isSep(names[i])) ++i;
        size_t j = i;
        while (j < names.size() && !isSep(names[j])) ++j;
        // An empty word is possible only when trailing separators ran to the end of the text.
        if (j == i) break;
        std::string_view word = names.substr(i, j - i);
        if (size_t eq = word.find('='); eq != std::string_view::npos) {
            int v = 0;
            const std::string_view digits = word.substr(eq + 1);
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
            // All the digits must be consumed, so "7x" and an empty value are both refused, while
            // "-1" is accepted.
            if (ec != std::errc() || end != digits.data() + digits.size())
                throw std::logic_error("enum value \"" + std::string(word) + "\" needs a whole number after =");
            next = v;
            word = word.substr(0, eq);
        }
        info.values.emplace_back(std::string(word), next++);
        i = j;
    }
    AddEnum(t, std::move(info));
}

const TypeInfo* TypeRegistry::Find(std::type_index t) {
    RegisterCoreTypes();
    // A load asks for the same few types again and again (every component it
    // copies): a small table by the address of the type's name string skips
    // hashing the name. Types found stay registered, so a hit stays right.
    struct Recent {
        const char* name = nullptr;
        const TypeInfo* info = nullptr;
    };
    // One table per thread, so no lock is needed to read or fill it.
    thread_local Recent recent[64];
    const char* name = t.name();
    // Drops the low four address bits and keeps the next six as the slot: 0x1230 becomes 0x123,
    // and & 63 gives 35. Names that share a slot just replace each other.
    Recent& slot = recent[(reinterpret_cast<uintptr_t>(name) >> 4) & 63];
    if (slot.name == name) return slot.info;
    auto it = Reg().byType.find(t);
    // A miss is not stored, so a type registered later is still found.
    if (it == Reg().byType.end()) return nullptr;
    slot = {name, it->second};
    return it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    RegisterCoreTypes();
    auto it = Reg().byName.find(name);
    return it == Reg().byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& t : Reg().types) out.push_back(t.get());
    return out;
}

namespace reflect_detail {
const RecordInfo* FindRecord(std::type_index t) {
    auto it = Reg().records.find(t);
    return it == Reg().records.end() ? nullptr : it->second.get();
}
const EnumInfo* FindEnum(std::type_index t) {
    auto it = Reg().enums.find(t);
    return it == Reg().enums.end() ? nullptr : &it->second;
}
float ReadNumber(const JsonValue& j, FieldReader& r) {
    // Fail does not return, so code after such a check can rely on the value's kind.
    if (!j.is_number()) r.Fail("a number");
    return j.get<float>();
}
// Element i of an array as a number; its place joins the path only when it is what fails.
float ElementNumber(const JsonValue& array, size_t i, FieldReader& r) {
    const JsonValue& v = array[i];
    if (!v.is_number()) {
        PathGuard g(r, i);
        r.Fail("a number");
    }
    return v.get<float>();
}
void ReadFloats(float* out, int n, const JsonValue& j, FieldReader& r, const char* what) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) r.Fail(what);
    for (int i = 0; i < n; ++i) out[i] = ElementNumber(j, static_cast<size_t>(i), r);
}
}  // namespace reflect_detail

void FieldCodec<Quaternion>::Read(Quaternion& out, const JsonValue& j, FieldReader& r) {
    // Only a length of three means Euler angles. Everything else goes to the four-number read,
    // which reports a wrong kind or length.
    if (j.is_array() && j.size() == 3) {
        float f[3];
        reflect_detail::ReadFloats(f, 3, j, r, "3 Euler angles or 4 quaternion numbers");
        out = Quaternion::Euler(f[0], f[1], f[2]);
        return;
    }
    float f[4];
    reflect_detail::ReadFloats(f, 4, j, r, "3 Euler angles or 4 quaternion numbers");
    // Rotating a vector needs unit length, and numbers typed in a file are rarely exact. Four
    // zeros become identity.
    out = Quaternion(f[0], f[1], f[2], f[3]).normalized();
}

void FieldCodec<Color>::Read(Color& out, const JsonValue& j, FieldReader& r) {
    if (j.is_string()) {
        if (!Color::FromHtml(j.get<std::string>(), out)) r.Fail("a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) r.Fail("a colour [r, g, b(, a)] or \"#RRGGBB\"");
    // Alpha starts at 1, so an array of three gives an opaque colour.
    float f[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) f[i] = reflect_detail::ElementNumber(j, i, r);
    out = Color(f[0], f[1], f[2], f[3]);
}

void InvokePersistent(const PersistentCall& call, const MethodArg& dynamicArg) {
    Component* target = call.target.get();
    if (!target || !call.info) return;  // a target destroyed since loading is skipped
    // A method without a parameter ignores both arguments. Otherwise an argument stored with the
    // binding wins over the one the event passes.
    if (call.info->arg == MethodInfo::Arg::None)
        call.info->invoke(target, MethodArg{});
    else
        call.info->invoke(target, call.hasArg ? call.arg : dynamicArg);
}

}  // namespace platform
