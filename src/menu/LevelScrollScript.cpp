/*
 * Converts the stored number of open levels into a whole number of steps and places the row that
 * far from its starting x each time it is enabled.
 */
#include "menu/LevelScrollScript.h"

#include "platform/core/Reflection.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
constexpr float kRowY = -87.0f;
}

int LevelScrollScript::RowX(int openLevels) const {
    // C++ division truncates toward zero, so 0 to ChangeAfterLevel open levels
    // all keep the row at its start.
    const int steps = ChangeAfterLevel != 0 ? (openLevels - 1) / ChangeAfterLevel : 0;
    // With the defaults, 7 open levels give 6 / 3 = 2 steps and x = 5590 - 1000 = 4590.
    return MinReatTransform - AxisValueToChange * steps;
}

void LevelScrollScript::OnEnable() {
    auto* rect = dynamic_cast<platform::RectTransform*>(transform());
    if (!rect) return;
    const int n = platform::PlayerPrefs::GetInt(LevelsToLookFor);
    rect->SetAnchoredPosition(platform::Vector2(static_cast<float>(RowX(n)), kRowY));
}

void LevelScrollScript::Reflect(platform::ComponentBuilder<LevelScrollScript>& r) {
    r.FIELD(LevelsToLookFor);
    r.FIELD(MinReatTransform);
    r.FIELD(ChangeAfterLevel);
    r.FIELD(AxisValueToChange);
}
