/*
 * Copies the image's fill into the label as a rounded percentage on each update.
 */
#include "menu/LoadingText.h"

#include <cmath>

#include "platform/core/Reflection.h"

void LoadingText::Update() {
    if (!Load || !Loadingtext) return;
    const float fill = Load->fillAmount();
    // A fill above 1 leaves the previous text.
    if (fill > 1.0f) return;
    Loadingtext->text = std::to_string(static_cast<int>(std::lround(fill * 100.0f))) + "%";
}

void LoadingText::Reflect(platform::ComponentBuilder<LoadingText>& r) {
    r.FIELD(Load);
    r.FIELD(Loadingtext);
}
