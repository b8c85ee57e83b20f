/*
 * Builds sprites from a texture and a rectangle, in code or from a PNG or JSON file. Both file
 * forms end in Create, which turns the pivot fraction into pixels; bounds later divides by
 * pixelsPerUnit to get units. A load that fails one of its checks returns null.
 */
#include "platform/render/Sprite.h"

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/render/AssetFiles.h"

namespace platform {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                       Vector2 pivotNormalized, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // Must come before the move below, which leaves the parameter null.
    if (texture) s->name = texture->name;
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = {rect.width * pivotNormalized.x, rect.height * pivotNormalized.y};
    // Zero or less would spoil the divisions in bounds and size, so it falls back to 100.
    s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return s;
}

Bounds Sprite::bounds() const {
    const float ppu = pixelsPerUnit;
    // The centre is measured from the pivot: a 200 by 100 rect with pivot (0, 0) at 100 pixels per
    // unit gives centre (1, 0.5) and full size (2, 1).
    const Vector3 c((rect.width * 0.5f - pivot.x) / ppu, (rect.height * 0.5f - pivot.y) / ppu,
                    0.0f);
    return Bounds(c, Vector3(rect.width / ppu, rect.height / ppu, 0.0f));
}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::string& file) {
    // The length test keeps size() - 4 from wrapping on short names. The match is case-sensitive,
    // so a name ending in .PNG is read as JSON.
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0) {
        auto tex = Texture2D::LoadFile(file);
        if (!tex) return nullptr;
        // Create names it after the texture.
        return Create(tex,
                      Rect(0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)),
                      {0.5f, 0.5f});
    }
    auto j = assetfiles::ReadJson(file);
    if (!j) return nullptr;
    const std::string where = file + ": ";
    if (!j->is_object()) {
        Debug::LogError(where + "expected a sprite object");
        return nullptr;
    }
    std::shared_ptr<Texture2D> tex;
    // A missing or non-string key is passed over, but a named texture that cannot be loaded ends
    // the load.
    if (auto t = j->find("texture"); t != j->end() && t->is_string()) {
        tex = Resources::Load<Texture2D>(t->get<std::string>());
        if (!tex) {
            Debug::LogError(where + "texture \"" + t->get<std::string>() + "\" not found");
            return nullptr;
        }
    }
    Rect rect;
    float r[4];
    // The size comes from an explicit rect, else the whole texture, else width and height. A
    // malformed rect is an error and does not fall through to the next source.
    if (auto it = j->find("rect"); it != j->end()) {
        if (!assetfiles::ReadVector(*it, r, 4)) {
            Debug::LogError(where + "\"rect\" expected [x, y, w, h]");
            return nullptr;
        }
        rect = Rect(r[0], r[1], r[2], r[3]);
    } else if (tex) {
        rect = Rect(0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height));
    } else if (j->value("width", nlohmann::json()).is_number() &&
               j->value("height", nlohmann::json()).is_number()) {
        rect = Rect(0, 0, (*j)["width"].get<float>(), (*j)["height"].get<float>());
    } else {
        Debug::LogError(where + "expected \"texture\", \"rect\" or \"width\" and \"height\"");
        return nullptr;
    }
    float p[2] = {0.5f, 0.5f};
    if (auto it = j->find("pivot"); it != j->end() && !assetfiles::ReadVector(*it, p, 2)) {
        Debug::LogError(where + "\"pivot\" expected [x, y]");
        return nullptr;
    }
    auto s = Create(tex, rect, {p[0], p[1]}, j->value("pixelsPerUnit", 100.0f));
    // Replaces the name Create took from the texture.
    s->name = j->value("name", assetfiles::AssetName(file, ".sprite.json"));
    return s;
}

}  // namespace platform
