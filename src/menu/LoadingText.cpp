#include "menu/LoadingText.h"

#include <cmath>

void LoadingText::Update() {
    if (!Load || !Loadingtext) return;
    const float fill = Load->fillAmount();
    if (fill > 1.0f) return;
    Loadingtext->text = std::to_string(static_cast<int>(std::lround(fill * 100.0f))) + "%";
}
