/*
 * Moves RGBA8 images between memory and PNG files with libpng's simplified API, and reads single
 * pixels with a bounds check. Read and Write return false with a message led by the file name when
 * they fail.
 */
#include "app/desktop/PngFile.h"

#include <png.h>

#include <cstring>

namespace carpark::desktop {

RgbaImage::Rgba RgbaImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // With width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool PngFile::Read(const std::string& file, RgbaImage& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = file + ": " + image.message;
        return false;
    }
    // Set after the header is read and before the size is taken: libpng then converts grey,
    // palette or 16-bit files to four bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        error = file + ": " + image.message;
        png_image_free(&image);
        // Leaves no half-read picture behind.
        out = {};
        return false;
    }
    return true;
}

bool PngFile::Write(const std::string& file, const RgbaImage& in, std::string& error) {
    if (in.empty() || in.pixels.size() < static_cast<size_t>(in.width) * in.height * 4) {
        error = file + ": no image to write";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(in.width);
    image.height = static_cast<png_uint_32>(in.height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.c_str(), 0, in.pixels.data(), 0, nullptr)) {
        error = file + ": " + image.message;
        return false;
    }
    return true;
}

}  // namespace carpark::desktop
