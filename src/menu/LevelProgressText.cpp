/*
 * Reads the stored counter and writes it before the mode's total when the object is enabled.
 */
#include "menu/LevelProgressText.h"

#include "platform/core/Reflection.h"
#include "platform/prefs/PlayerPrefs.h"

void LevelProgressText::ReadCounter() {
    played = platform::PlayerPrefs::GetInt(PlayerPrefLevelText);
}

void LevelProgressText::Start() {
    ReadCounter();
}

void LevelProgressText::OnEnable() {
    // Read again on every enable, so a counter that changed while the label was hidden shows its
    // new value.
    ReadCounter();
    if (LevelsPlayed)
        LevelsPlayed->text = std::to_string(played) + "/" + std::to_string(totalLevelInMode);
}

void LevelProgressText::Reflect(platform::ComponentBuilder<LevelProgressText>& r) {
    r.FIELD(totalLevelInMode);
    r.FIELD(PlayerPrefLevelText);
    r.FIELD(LevelsPlayed);
    r.FIELD(played);
}
