#include "menu/MenuLevelMaps.h"


#include "menu/MainMenuNEW.h"
#include "platform/core/Reflection.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/GameModes.h"
#include "store/PlayerPrefsManager.h"

using platform::PlayerPrefs;
using P = PlayerPrefsManager;
using Icons = MenuLevelMaps::Icons;

namespace {

constexpr int kCareerLevels = 30;
constexpr int kLevelsPerCareerPage = 5;
// Last page of the career map and of the parking and obstacle screens.
constexpr int kLastCareerPage = 5;
constexpr int kLastScreenPage = 2;

void Show(const platform::Ref<platform::GameObject>& icon, bool on) {
    if (icon) icon->SetActive(on);
}

void SetAll(Icons& icons, bool on) {
    for (auto& i : icons) Show(i, on);
}

// Every icon shown, then icon i hidden where open(i) holds.
template <typename Open>
void HideOpen(Icons& icons, Open open) {
    SetAll(icons, true);
    for (int i = 0; i < static_cast<int>(icons.size()); ++i)
        if (icons[static_cast<size_t>(i)] && open(i))
            icons[static_cast<size_t>(i)]->SetActive(false);
}

// Icons 0..n-1 hidden, the rest shown, n the open levels of `mode`.
void HideBelowCounter(Icons& icons, int mode) {
    const int open = PlayerPrefs::GetInt(GameModes::Find(mode)->counterKey);
    HideOpen(icons, [open](int i) { return i < open; });
}

// Open levels of `mode`; 0 for a number that is no mode or has no counter.
int OpenLevels(int mode) {
    const ModeRow* row = GameModes::Find(mode);
    return row && !row->counterKey.empty() ? PlayerPrefs::GetInt(row->counterKey) : 0;
}

void ShowPage(Icons& pages, int page, bool on) {
    if (page >= 0 && page < static_cast<int>(pages.size()))
        Show(pages[static_cast<size_t>(page)], on);
}

// Hides the current page and shows its neighbour, within 0..last.
void StepPage(Icons& pages, int& page, int step, int last) {
    const int next = page + step;
    if (next < 0 || next > last) return;
    ShowPage(pages, page, false);
    ShowPage(pages, next, true);
    page = next;
}

}  // namespace

// ---- locks ----------------------------------------------------------------------

void MenuLevelMaps::CheckModeLocks() {
    HideOpen(modeLocks, [](int i) { return P::GetModeUnlocked(i); });
}

void MenuLevelMaps::StartupModeLocks() {
    // The icon of each mode after the first opens once the mode before it, or
    // the one before that, has enough open levels (or the mode is unlocked).
    // Each icon is only ever hidden here; one whose rule fails keeps its scene state.
    const platform::Ref<platform::GameObject>* icons[GameModes::kCount] = {
        nullptr, &ObstacleModeLock, &FifthModeLock, &OneTouchModeLock, &PuzzleParkingLock};
    for (const ModeRow& row : GameModes::All()) {
        if (!icons[row.mode]) continue;
        if (OpenLevels(row.mode - 1) > row.iconAfterPrevious ||
            OpenLevels(row.mode - 2) > row.iconAfterTwoBack || P::GetModeUnlocked(row.mode))
            Show(*icons[row.mode], false);
    }
}

void MenuLevelMaps::CheckLevelLocks() {
    HideOpen(levelLocks, [](int i) { return P::GetLevelUnlocked(i); });
}

void MenuLevelMaps::CheckLevelLocksNEW() {
    HideBelowCounter(levelLocksNEW, 0);
}
void MenuLevelMaps::CheckLevelLocksTW() {
    HideBelowCounter(levelLocksTW, 1);
}
void MenuLevelMaps::CheckLevelLocks5thWheel() {
    HideBelowCounter(levelLocks5th, 2);
}
void MenuLevelMaps::CheckLevelLocksOTM() {
    HideBelowCounter(levelLocksOTM, 3);
}

// ---- pages ----------------------------------------------------------------------

void MenuLevelMaps::CheckLevelMapPosition() {
    SetAll(mapContainer, false);
    const int level = P::GetSelectedLevel();
    // A level past the map (or below it) leaves every page hidden.
    if (level < 0 || level >= kCareerLevels) return;
    counter = level / kLevelsPerCareerPage;
    ShowPage(mapContainer, counter, true);
}

void MenuLevelMaps::TurnPage(PagedMap map, int step) {
    switch (map) {
        case PagedMap::Career:
            StepPage(mapContainer, counter, step, kLastCareerPage);
            break;
        case PagedMap::Parking:
            StepPage(mapContainer1, counterr, step, kLastScreenPage);
            break;
        case PagedMap::Obstacle:
            StepPage(mapContainer2, counterrr, step, kLastScreenPage);
            break;
    }
}

void MenuLevelMaps::Reflect(platform::ComponentBuilder<MainMenuNEW>& r) {
    r.FIELD(counter);
    r.FIELD(counterr);
    r.FIELD(counterrr);
    r.FIELD(modeLocks);
    r.FIELD(ObstacleModeLock);
    r.FIELD(FifthModeLock);
    r.FIELD(OneTouchModeLock);
    r.FIELD(PuzzleParkingLock);
    r.FIELD(levelLocks);
    r.FIELD(levelLocksNEW);
    r.FIELD(levelLocksTW);
    r.FIELD(levelLocks5th);
    r.FIELD(levelLocksOTM);
    r.FIELD(mapContainer);
    r.FIELD(mapContainer1);
    r.FIELD(mapContainer2);
    r.METHOD(CheckModeLocks);
    r.METHOD(CheckLevelLocks);
    r.METHOD(CheckLevelLocksNEW);
    r.METHOD(CheckLevelLocksTW);
    r.METHOD(CheckLevelLocks5thWheel);
    r.METHOD(CheckLevelLocksOTM);
    r.METHOD(CheckLevelMapPosition);
    r.METHOD(CheckLevelMapNew);
}
