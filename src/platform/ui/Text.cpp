/*
 * Registers the label's string, font and overflow settings on top of Graphic's reflected members,
 * and exposes SetText so bound calls can replace the string.
 */
#include "platform/ui/Text.h"

#include "platform/core/Reflection.h"

namespace platform {

void Text::Reflect(platform::ComponentBuilder<Text>& r) {
    r.Base<Graphic>();
    r.FIELD(text);
    r.FIELD(fontSize);
    r.FIELD(alignment);
    r.FIELD(fontStyle);
    r.FIELD(lineSpacing);
    r.FIELD(supportRichText);
    r.FIELD(resizeTextForBestFit);
    r.FIELD(resizeTextMinSize);
    r.FIELD(resizeTextMaxSize);
    r.FIELD(horizontalOverflow);
    r.FIELD(verticalOverflow);
    r.METHOD(SetText);
}

}  // namespace platform
