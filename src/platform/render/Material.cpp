/*
 * Keeps a surface's properties in four maps, one per value type, beside a set of keywords, and
 * builds materials from JSON files. LoadFile constructs the material first, so the shader's
 * default properties exist, and then writes the file's values over them through the public
 * setters. The top-level "color" and "mainTexture" are applied before the sections, so an entry
 * for "_Color" or "_MainTex" there replaces them.
 */
#include "platform/render/Material.h"

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/render/AssetFiles.h"
#include "platform/render/Texture2D.h"

namespace platform {

// The null "_MainTex" entry matters: HasProperty and GetTexturePropertyNames look at keys, so the
// property counts as declared before a texture is set. The body tests the member, since the
// parameter has been moved from.
Material::Material(std::string shaderName) : shader(std::move(shaderName)) {
    colors_["_Color"] = Color::white();
    textures_["_MainTex"] = nullptr;
    if (shader == "Standard") {
        floats_["_Glossiness"] = 0.5f;
        floats_["_Metallic"] = 0.0f;
        colors_["_EmissionColor"] = Color::black();
    }
}

// The maps are independent, so one name can exist as a float and as a colour at once; a hit in one
// map is enough.
bool Material::HasProperty(const std::string& p) const {
    return floats_.count(p) || colors_.count(p) || vectors_.count(p) || textures_.count(p);
}

float Material::GetFloat(const std::string& p) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& p) const {
    auto it = colors_.find(p);
    return it == colors_.end() ? Color::clear() : it->second;
}

// A vector entry wins over a colour of the same name. With only SetColor("_Tint", {1, 0, 0, 1})
// done, this returns (1, 0, 0, 1); GetColor does not look among the vectors in return.
Vector4 Material::GetVector(const std::string& p) const {
    if (auto it = vectors_.find(p); it != vectors_.end()) return it->second;
    // Colours and vectors share one store in shaders; read across.
    if (auto it = colors_.find(p); it != colors_.end())
        return {it->second.r, it->second.g, it->second.b, it->second.a};
    return {};
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? nullptr : it->second;
}

std::vector<std::string> Material::GetTexturePropertyNames() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : textures_) out.push_back(k);
    return out;
}

// Whole maps are replaced, not merged, so a property that only this material had is gone
// afterwards. The shader name and renderQueue stay as they were, and textures are shared by
// pointer.
void Material::CopyPropertiesFromMaterial(const Material& o) {
    floats_ = o.floats_;
    colors_ = o.colors_;
    vectors_ = o.vectors_;
    textures_ = o.textures_;
    keywords_ = o.keywords_;
}

std::shared_ptr<Material> Material::LoadFile(const std::string& file) {
    auto j = assetfiles::ReadJson(file);
    if (!j) return nullptr;
    const std::string where = file + ": ";
    if (!j->is_object()) {
        Debug::LogError(where + "expected a material object");
        return nullptr;
    }
    auto m = std::make_shared<Material>(j->value("shader", std::string("Standard")));
    m->name = j->value("name", assetfiles::AssetName(file, ".mat.json"));
    m->renderQueue = j->value("renderQueue", 2000);
    // Returns a null pointer so that a check can log and leave in one statement; one bad entry
    // discards the whole material.
    auto fail = [&](const std::string& what) {
        Debug::LogError(where + what);
        return nullptr;
    };
    // A JSON null succeeds and leaves out empty, which is how a file declares a texture property
    // without a texture. A value that isn't a string, or a path that doesn't load, fails.
    auto loadTexture = [&](const nlohmann::json& v, std::shared_ptr<Texture>& out) {
        if (v.is_null()) return true;
        if (!v.is_string()) return false;
        out = Resources::Load<Texture2D>(v.get<std::string>());
        return out != nullptr;
    };
    Color c;
    if (auto it = j->find("color"); it != j->end()) {
        if (!assetfiles::ReadColor(*it, c)) return fail("\"color\" expected a colour");
        m->SetColor(c);
    }
    if (auto it = j->find("mainTexture"); it != j->end()) {
        std::shared_ptr<Texture> t;
        if (!loadTexture(*it, t)) return fail("\"mainTexture\" expected an existing texture path");
        m->SetMainTexture(t);
    }
    // Sections are read in this order whatever their order in the file; a missing one is skipped.
    for (const char* section : {"floats", "colors", "vectors", "textures"}) {
        auto it = j->find(section);
        if (it == j->end()) continue;
        if (!it->is_object()) return fail(std::string("\"") + section + "\" expected an object");
        for (auto p = it->begin(); p != it->end(); ++p) {
            const std::string what = std::string("\"") + section + "\"." + p.key();
            const std::string s = section;
            if (s == "floats") {
                if (!p->is_number()) return fail(what + " expected a number");
                m->SetFloat(p.key(), p->get<float>());
            } else if (s == "colors") {
                if (!assetfiles::ReadColor(*p, c)) return fail(what + " expected a colour");
                m->SetColor(p.key(), c);
            } else if (s == "vectors") {
                float v[4];
                if (!assetfiles::ReadVector(*p, v, 4)) return fail(what + " expected 4 numbers");
                m->SetVector(p.key(), {v[0], v[1], v[2], v[3]});
            } else {
                std::shared_ptr<Texture> t;
                if (!loadTexture(*p, t))
                    return fail(what + " expected an existing texture path or null");
                m->SetTexture(p.key(), t);
            }
        }
    }
    // Keywords land in a set, so a name listed twice counts once.
    if (auto it = j->find("keywords"); it != j->end()) {
        if (!it->is_array()) return fail("\"keywords\" expected an array of names");
        for (const auto& k : *it) {
            if (!k.is_string()) return fail("\"keywords\" expected an array of names");
            m->EnableKeyword(k.get<std::string>());
        }
    }
    return m;
}

}  // namespace platform
