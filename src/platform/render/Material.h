// How a renderer's surface looks: a shader name, named float, colour, vector
// and texture properties, and shader keywords. color is "_Color" and
// mainTexture is "_MainTex", as shaders of the usual engine name them.
// Copying a material makes an independent instance (Renderer::material()).
//
// Resource files (".mat.json"):
//   {"shader": "Standard", "color": [1, 0, 0, 1], "mainTexture": "textures/car",
//    "floats": {"_Glossiness": 0.2}, "colors": {"_EmissionColor": "#FF8000"},
//    "vectors": {"_Tiling": [1, 1, 0, 0]}, "textures": {"_ReflectionTex": null},
//    "keywords": ["_EMISSION"], "renderQueue": 2000}
// A property listed with a null texture exists (HasProperty) but is empty.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace platform {

class Material {
public:
    // "Standard" declares _Color, _MainTex, _Glossiness, _Metallic and
    // _EmissionColor; any other shader starts with _Color and _MainTex.
    explicit Material(std::string shaderName = "Standard");
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    std::string shader;
    int renderQueue = 2000;

    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    bool HasProperty(const std::string& property) const;
    // Getters of a missing property return 0, clear or null, as the usual engine does.
    void SetFloat(const std::string& property, float v) { floats_[property] = v; }
    float GetFloat(const std::string& property) const;
    void SetInt(const std::string& property, int v) { SetFloat(property, static_cast<float>(v)); }
    int GetInt(const std::string& property) const { return static_cast<int>(GetFloat(property)); }
    void SetColor(const std::string& property, Color c) { colors_[property] = c; }
    Color GetColor(const std::string& property) const;
    void SetVector(const std::string& property, Vector4 v) { vectors_[property] = v; }
    Vector4 GetVector(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture> t) {
        textures_[property] = std::move(t);
    }
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    // Names of the texture properties, sorted.
    std::vector<std::string> GetTexturePropertyNames() const;

    void EnableKeyword(const std::string& k) { keywords_.insert(k); }
    void DisableKeyword(const std::string& k) { keywords_.erase(k); }
    bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }
    std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

    // Copies every property and keyword of `other` (not its name).
    void CopyPropertiesFromMaterial(const Material& other);

    // Null with a log line when the file is broken.
    static std::shared_ptr<Material> LoadFile(const std::string& file);

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::set<std::string> keywords_;
};

}  // namespace platform
