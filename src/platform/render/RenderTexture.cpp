/*
 * Keeps the created flag and draw counters of a texture cameras draw into, and builds one from a
 * JSON stub. Create only checks the size and raises a flag that Release lowers.
 */
#include "platform/render/RenderTexture.h"

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/render/AssetFiles.h"

namespace platform {

bool RenderTexture::Create() {
    if (width <= 0 || height <= 0) {
        Debug::LogError("RenderTexture \"" + name + "\" needs a positive size");
        return false;
    }
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    created_ = false;
}

// Two draws in one frame raise the count by two but leave the same frame number.
void RenderTexture::MarkDrawn() {
    ++updateCount_;
    lastUpdateFrame_ = Time::frameCount;
}

std::shared_ptr<RenderTexture> RenderTexture::LoadFile(const std::string& file) {
    auto j = assetfiles::ReadJson(file);
    if (!j) return nullptr;
    // The empty json default makes a missing key fail the integer test as a wrong type does. A
    // zero or negative size passes here and is refused by Create.
    if (!j->is_object() || !j->value("width", nlohmann::json()).is_number_integer() ||
        !j->value("height", nlohmann::json()).is_number_integer()) {
        Debug::LogError(file + ": expected {\"width\", \"height\"(, \"depth\")}");
        return nullptr;
    }
    auto rt = std::make_shared<RenderTexture>((*j)["width"].get<int>(), (*j)["height"].get<int>(),
                                              j->value("depth", 24));
    rt->name = j->value("name", assetfiles::AssetName(file, ".rendertexture.json"));
    return rt;
}

}  // namespace platform
