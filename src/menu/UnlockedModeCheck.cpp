/*
 * Compares each list index with the stored selected mode, at start and on each ModeCheck; a stored
 * value outside a list leaves everything in that list off.
 */
#include "menu/UnlockedModeCheck.h"

#include "platform/core/Reflection.h"
#include "store/PlayerPrefsManager.h"

void UnlockedModeCheck::Start() {
    ModeCheck();
}

void UnlockedModeCheck::ModeCheck() {
    const int selected = PlayerPrefsManager::GetSelectedMode();
    for (int i = 0; i < static_cast<int>(ModeSelectedImg.size()); ++i)
        if (auto* img = ModeSelectedImg[static_cast<size_t>(i)].get())
            img->SetActive(i == selected);
    // A loop of its own, since the two lists may differ in length.
    for (int i = 0; i < static_cast<int>(SelectedEffects.size()); ++i)
        if (auto* fx = SelectedEffects[static_cast<size_t>(i)].get()) fx->SetEnabled(i == selected);
}

void UnlockedModeCheck::Reflect(platform::ComponentBuilder<UnlockedModeCheck>& r) {
    r.FIELD(ModeSelectedImg);
    r.FIELD(SelectedEffects);
    r.METHOD(ModeCheck);
}
