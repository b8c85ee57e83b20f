// Base of every texture asset: a name and a pixel size. Pixel data stays with
// the front end; game logic only needs to know a texture is there and how big.
#pragma once

#include <string>

namespace platform {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

class Texture {
public:
    Texture() = default;
    Texture(int w, int h) : width(w), height(h) {}
    virtual ~Texture() = default;

    std::string name;
    int width = 0;
    int height = 0;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
};

}  // namespace platform
