/*
 * Turns a text request into a white texture and keeps the result for later frames. Get looks the
 * request up in a cache; on a miss Rasterise strips tags, gets a font from Font, breaks the text
 * with Wrap, renders line by line and stacks the lines in one image for the GPU. Init must have
 * found the font folder first. Get, Collect and Release create or delete textures, so they need
 * the GL context, and Collect ages blocks by the frame number last given to Get.
 */
#include "app/desktop/TextRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "app/desktop/GpuResources.h"

namespace carpark::desktop {
namespace {

// Indexed by style: 0 regular, 1 bold, 2 oblique, 3 both, so the order must stay. Init looks for
// the first name to accept a folder.
const char* kFontFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                             "DejaVuSans-BoldOblique.ttf"};

// Cuts a leading slash and everything from '=' on before comparing, so "/color" and "color=red"
// both come down to "color". Other case or extra blanks make it ordinary text.
bool IsTagName(const std::string& s) {
    std::string name = s;
    if (!name.empty() && name[0] == '/') name.erase(0, 1);
    name = name.substr(0, name.find('='));
    return name == "b" || name == "i" || name == "color" || name == "size" || name == "material" ||
           name == "quad";
}

}  // namespace

bool TextRenderer::Init(std::string& error) {
    std::vector<std::string> dirs;
    if (const char* env = std::getenv("CARPARK_FONT_DIR")) dirs.emplace_back(env);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    for (const std::string& d : dirs)
        if (std::filesystem::exists(std::filesystem::path(d) / kFontFiles[0])) {
            dir_ = d;
            break;
        }
    if (dir_.empty()) {
        error = "no DejaVu font found (install fonts-dejavu-core or set CARPARK_FONT_DIR)";
        return false;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    ttfStarted_ = true;
    return true;
}

void TextRenderer::Release() {
    for (auto& [k, b] : blocks_)
        if (b.texture) gl::DeleteTextures(1, &b.texture);
    blocks_.clear();
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
    ttfStarted_ = false;
}

TTF_Font* TextRenderer::Font(int pixelSize, int style) {
    // Clamped before the key is made, so sizes 600 and 512 share one font, and style stays a valid
    // index into the file names.
    pixelSize = std::clamp(pixelSize, 1, 512);
    style = std::clamp(style, 0, 3);
    auto key = std::make_pair(pixelSize, style);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string file = (std::filesystem::path(dir_) / kFontFiles[style]).string();
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    // A missing bold or oblique file falls back to regular. The result is stored even when null,
    // so a failed open is not repeated.
    if (!f && style != 0)
        f = TTF_OpenFont((std::filesystem::path(dir_) / kFontFiles[0]).c_str(), pixelSize);
    fonts_.emplace(key, f);
    return f;
}

std::string TextRenderer::StripTags(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        // A '<' that opens no known tag is copied and the scan goes on right after it: "x < 3
        // <b>go</b>" becomes "x < 3 go".
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string::npos && IsTagName(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

std::vector<std::string> TextRenderer::Wrap(const std::string& paragraph, TTF_Font* font,
                                            int width) const {
    std::vector<std::string> lines;
    if (width <= 0) {
        lines.push_back(paragraph);
        return lines;
    }
    std::string line;
    std::istringstream words(paragraph);
    std::string word;
    auto fits = [&](const std::string& s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, s.c_str(), &w, &h);
        return w <= width;
    };
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        // The first word of a line is taken without measuring, so a word wider than the box gets
        // its own line, unsplit.
        if (line.empty() || fits(candidate)) {
            line = candidate;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    // Also pushes the empty line of a blank paragraph, so blank lines keep their height.
    lines.push_back(line);
    return lines;
}

TextRenderer::Block TextRenderer::Rasterise(const Request& r) {
    Block block;
    const std::string text = r.richText ? StripTags(r.text) : r.text;
    if (text.empty()) return block;
    std::vector<std::string> lines;
    TTF_Font* font = nullptr;
    int lineSkip = 0;
    // Best fit: the largest size between min and max whose lines fit the box.
    const int largest = r.bestFit ? std::max(r.maxSize, 1) : r.pixelSize;
    // Held between 1 and the largest size, so the loop runs at least once and sets font, lines and
    // lineSkip.
    const int smallest = r.bestFit ? std::max(std::min(r.minSize, largest), 1) : r.pixelSize;
    for (int size = largest; size >= smallest; --size) {
        font = Font(size, r.style);
        if (!font) return block;
        lines.clear();
        std::istringstream paragraphs(text);
        std::string p;
        while (std::getline(paragraphs, p)) {
            auto wrapped = Wrap(p, font, r.wrap ? r.boxWidth : 0);
            lines.insert(lines.end(), wrapped.begin(), wrapped.end());
        }
        lineSkip = std::max(1, static_cast<int>(TTF_FontLineSkip(font) * r.lineSpacing));
        if (!r.bestFit) break;
        int widest = 0;
        for (const auto& l : lines) {
            int w = 0, h = 0;
            TTF_SizeUTF8(font, l.c_str(), &w, &h);
            widest = std::max(widest, w);
        }
        // Both directions must fit: 3 lines with a skip of 20 need a box 60 high. If no size fits,
        // the smallest one stays.
        if (static_cast<int>(lines.size()) * lineSkip <= r.boxHeight && widest <= r.boxWidth) break;
    }
    if (r.truncate && r.boxHeight > 0) {
        // Lines that do not fit whole are left out (the first one always shows).
        const size_t fit = std::max<size_t>(1, static_cast<size_t>(r.boxHeight / lineSkip));
        if (lines.size() > fit) lines.resize(fit);
    }
    std::vector<SDL_Surface*> rendered;
    int width = 0;
    for (const auto& l : lines) {
        SDL_Surface* s =
            l.empty() ? nullptr
                      : TTF_RenderUTF8_Blended(font, l.c_str(), SDL_Color{255, 255, 255, 255});
        rendered.push_back(s);
        if (s) width = std::max(width, s->w);
    }
    const int height = lineSkip * static_cast<int>(lines.size());
    if (width > 0 && height > 0) {
        SDL_Surface* all =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(all, nullptr, 0);
        const int column = r.alignment % 3;
        for (size_t i = 0; i < rendered.size(); ++i) {
            SDL_Surface* s = rendered[i];
            if (!s) continue;
            // Copies colour and alpha as they are. Blending onto the clear surface would darken
            // glyph edges by their alpha, and the UI's own blending would then do so again.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            // Lines are aligned against the widest one, not the box: in a block 100 wide, a
            // centred line of 60 starts at 20. The UI renderer places the block.
            SDL_Rect at{column == 0   ? 0
                        : column == 1 ? (width - s->w) / 2
                                      : width - s->w,
                        static_cast<int>(i) * lineSkip, s->w, s->h};
            SDL_BlitSurface(s, nullptr, all, &at);
        }
        RgbaImage image;
        image.width = width;
        image.height = height;
        image.pixels.resize(static_cast<size_t>(width) * height * 4);
        SDL_LockSurface(all);
        // Copied row by row because a surface's pitch may be longer than width * 4 bytes.
        for (int y = 0; y < height; ++y)
            std::memcpy(
                &image.pixels[static_cast<size_t>(y) * width * 4],
                static_cast<const uint8_t*>(all->pixels) + static_cast<size_t>(y) * all->pitch,
                static_cast<size_t>(width) * 4);
        SDL_UnlockSurface(all);
        SDL_FreeSurface(all);
        block.texture = GpuResources::Upload(image, true, false);
        block.width = width;
        block.height = height;
    }
    for (SDL_Surface* s : rendered)
        if (s) SDL_FreeSurface(s);
    return block;
}

const TextRenderer::Block& TextRenderer::Get(const Request& request, int frame) {
    auto it = blocks_.find(request);
    // Blocks without a texture are cached too. The returned reference holds until Collect or
    // Release erases the entry, as map nodes do not move.
    if (it == blocks_.end()) it = blocks_.emplace(request, Rasterise(request)).first;
    it->second.lastUsed = frame;
    return it->second;
}

void TextRenderer::Collect(int frame, int maxAge) {
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        // A block fetched in this frame has age 0 and stays, so quads already queued with its
        // texture can still be drawn.
        if (frame - it->second.lastUsed > maxAge) {
            if (it->second.texture) gl::DeleteTextures(1, &it->second.texture);
            it = blocks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace carpark::desktop
