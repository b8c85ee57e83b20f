/*
 * Loads an image's size and name without decoding its pixels. LoadFile reads the bytes once and
 * tries them as a PNG header, then as a JSON stub, so the content and not the extension decides
 * the format.
 */
#include "platform/render/Texture2D.h"

#include "platform/core/Debug.h"
#include "platform/render/AssetFiles.h"

namespace platform {

bool Texture2D::ReadPngSize(const std::string& bytes, int& width, int& height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach the end of the height: 8 of signature, then 4 each of chunk length, chunk
    // type, width and height.
    if (bytes.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(bytes[static_cast<size_t>(i)]) != kSignature[i])
            return false;
    if (bytes.compare(12, 4, "IHDR") != 0) return false;
    // Reads four bytes with the highest first: 0, 0, 5, 0 give 1280.
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const uint32_t w = be32(16), h = be32(20);
    // Sides above 65536 are refused, which also keeps the casts to int in range. The outputs are
    // written only after every check has passed.
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::string& file) {
    auto bytes = assetfiles::ReadBytes(file);
    if (!bytes) {
        Debug::LogError("Cannot read texture " + file);
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>();
    tex->sourceFile = file;
    if (ReadPngSize(*bytes, tex->width, tex->height)) {
        tex->name = assetfiles::AssetName(file, ".png");
        return tex;
    }
    auto j = assetfiles::ParseJson(*bytes, file);
    if (!j) return nullptr;
    if (!j->is_object() || !j->value("width", nlohmann::json()).is_number_integer() ||
        !j->value("height", nlohmann::json()).is_number_integer()) {
        Debug::LogError(file + ": expected a PNG or {\"width\", \"height\"}");
        return nullptr;
    }
    tex->width = (*j)["width"].get<int>();
    tex->height = (*j)["height"].get<int>();
    tex->name = j->value("name", assetfiles::AssetName(file, ".tex.json"));
    return tex;
}

}  // namespace platform
