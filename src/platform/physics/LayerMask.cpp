/*
 * Holds one shared table of 32 layer names and turns names into layer numbers and bit masks. Scene
 * masks given by name are looked up when read, so custom names must be set before then.
 */
#include "platform/physics/LayerMask.h"

#include <array>

namespace platform {
namespace {

using NameTable = std::array<std::string, LayerMask::kLayerCount>;

// Slots not set here, such as 3 and 6 to 31, stay empty and count as unnamed.
NameTable DefaultNames() {
    NameTable n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

NameTable& Names() {
    static NameTable names = DefaultNames();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this, an empty name would match the first unnamed slot, 3 by default.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // Layers 4 and 5 give 16 | 32 = 48.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) return;
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() { Names() = DefaultNames(); }

void FieldCodec<LayerMask>::Read(LayerMask& out, const JsonValue& j, FieldReader& r) {
    if (j.is_number_integer()) {
        out.value = static_cast<int>(j.get<int64_t>());
        return;
    }
    // An object with any key besides value falls through to the failure at the end.
    if (j.is_object() && j.size() == 1 && j.contains("value") && j["value"].is_number_integer()) {
        out.value = static_cast<int>(j["value"].get<int64_t>());
        return;
    }
    if (j.is_array()) {
        uint32_t mask = 0;
        for (size_t i = 0; i < j.size(); ++i) {
            PathGuard g(r, i);
            if (!j[i].is_string()) r.Fail("a layer name");
            const int layer = LayerMask::NameToLayer(j[i].get<std::string>());
            // Unlike GetMask, an unknown name here is reported as a failure rather than skipped.
            if (layer < 0) r.Fail("the name of a layer (\"" + j[i].get<std::string>() + "\" is not one)");
            mask |= 1u << layer;
        }
        out.value = static_cast<int>(mask);
        return;
    }
    r.Fail("a layer mask (an integer, a list of layer names or {\"value\": n})");
}

}  // namespace platform
