// UI texts with SDL2_ttf and the DejaVu fonts: a Text's string laid out in
// its rect (wrapping, line spacing, best fit, vertical truncation, rich-text
// tags dropped) and rasterised white into a texture that the UI renderer
// tints. Rasterised blocks are cached by everything that shapes them and
// dropped once unused for a while, so a label that stays the same costs
// nothing per frame.
#pragma once

#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/desktop/GLApi.h"

namespace platform {
class Text;
}

namespace carpark::desktop {

class TextRenderer {
public:
    struct Block {
        GLuint texture = 0;
        int width = 0;  // pixels
        int height = 0;
        int lastUsed = 0;
    };
    struct Request {
        std::string text;
        int pixelSize = 14;
        int style = 0;  // FontStyle as int
        int boxWidth = 0;
        int boxHeight = 0;
        int alignment = 0;  // TextAnchor as int: column = % 3 (left, centre, right)
        bool wrap = true;
        bool truncate = true;
        bool richText = true;
        float lineSpacing = 1.0f;
        bool bestFit = false;
        int minSize = 10;
        int maxSize = 40;
        auto Key() const {
            return std::tie(text, pixelSize, style, boxWidth, boxHeight, alignment, wrap, truncate,
                            richText, lineSpacing, bestFit, minSize, maxSize);
        }
        bool operator<(const Request& o) const { return Key() < o.Key(); }
    };

    // Finds a DejaVu font ($CARPARK_FONT_DIR, then the Debian folder);
    // false with a message when none is there.
    bool Init(std::string& error);
    void Release();

    // The rasterised block for a request (texture 0 for an empty text).
    const Block& Get(const Request& request, int frame);
    // Frees blocks not used for `maxAge` frames.
    void Collect(int frame, int maxAge = 120);

    // The string as drawn: rich-text tags removed.
    static std::string StripTags(const std::string& text);
    // Greedy word wrap of one paragraph to `width` pixels (no wrap when 0).
    std::vector<std::string> Wrap(const std::string& text, TTF_Font* font, int width) const;

private:
    TTF_Font* Font(int pixelSize, int style);
    Block Rasterise(const Request& r);

    std::string dir_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::map<Request, Block> blocks_;
    bool ttfStarted_ = false;
};

}  // namespace carpark::desktop
