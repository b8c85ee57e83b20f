// Layer names and bit masks of layers. The names table is the project's
// layer settings; scenes and code may set it, Engine::Reset restores it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/Reflection.h"

namespace platform {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    static constexpr int kLayerCount = 32;

    // -1 for a name that no layer carries.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer or one out of range.
    static std::string LayerToName(int layer);
    // Unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    static void SetLayerName(int layer, std::string name);
    // Back to the defaults: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
    static void ResetLayerNames();
};

// A mask in a scene file is a number, a list of layer names or {"value": n}.
template <>
struct IsRecordCandidate<LayerMask> : std::false_type {};
template <>
struct FieldCodec<LayerMask> {
    static void Read(LayerMask& out, const JsonValue& j, FieldReader& r);
    static void Copy(LayerMask& d, const LayerMask& s, const CloneMap&) { d = s; }
};

}  // namespace platform
