#include "menu/LevelProgressText.h"

#include "platform/prefs/PlayerPrefs.h"

void LevelProgressText::ReadCounter() {
    played = platform::PlayerPrefs::GetInt(PlayerPrefLevelText);
}

void LevelProgressText::Start() {
    ReadCounter();
}

void LevelProgressText::OnEnable() {
    ReadCounter();
    if (LevelsPlayed)
        LevelsPlayed->text = std::to_string(played) + "/" + std::to_string(totalLevelInMode);
}
