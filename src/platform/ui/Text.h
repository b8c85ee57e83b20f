// A text label on a canvas. Layout and glyphs belong to the renderer; the
// game reads and writes the string and its look.
#pragma once

#include <string>

#include "platform/core/Reflect.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    CARPARK_REFLECT(Text);
    Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // For bound calls ("set the label from a slider", etc.).
    void SetText(const std::string& s) { text = s; }
};

}  // namespace platform
