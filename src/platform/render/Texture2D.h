// An image asset. Loaded from a PNG (only its header is read: the size is what
// logic and layout need) or from a JSON stub {"width", "height"} for images
// that exist only as placeholders.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace platform {

class Texture2D : public Texture {
public:
    Texture2D() = default;
    Texture2D(int w, int h) : Texture(w, h) {}

    // Full path of the file it came from ("" when made in code); the desktop
    // front end decodes the pixels from it.
    std::string sourceFile;

    // Null (with a log line) when the file is neither a PNG nor a valid stub.
    static std::shared_ptr<Texture2D> LoadFile(const std::string& file);
    // Width and height from the IHDR chunk of a PNG; false when `bytes` is not one.
    static bool ReadPngSize(const std::string& bytes, int& width, int& height);
};

}  // namespace platform
