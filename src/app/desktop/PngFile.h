// RGBA8 images in memory and PNG files on disk (libpng). Rows run top to
// bottom, as in the file; the renderer flips what it reads back from GL.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace carpark::desktop {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, top row first

    bool empty() const { return width <= 0 || height <= 0; }
    // Pixel at column x, row y counted from the top; {0,0,0,0} outside.
    struct Rgba {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    Rgba At(int x, int y) const;
};

class PngFile {
public:
    // False with a message when the file is missing or not a PNG.
    static bool Read(const std::string& file, RgbaImage& out, std::string& error);
    static bool Write(const std::string& file, const RgbaImage& image, std::string& error);
};

}  // namespace carpark::desktop
