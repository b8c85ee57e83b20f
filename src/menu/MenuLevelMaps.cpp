#include "menu/MenuLevelMaps.h"

#include <string_view>

#include "menu/MainMenuNEW.h"
#include "platform/core/Reflection.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using platform::PlayerPrefs;
using P = PlayerPrefsManager;
using Icons = MenuLevelMaps::Icons;

namespace {

constexpr int kCareerLevels = 30;
constexpr int kLevelsPerCareerPage = 5;
// Last page of the career map and of the parking and obstacle screens.
constexpr int kLastCareerPage = 5;
constexpr int kLastScreenPage = 2;
// Open levels of the previous mode that open the next one's icon at menu start.
constexpr int kUnlockAfter = 7;
constexpr int kUnlockAfterTwoModesBack = 15;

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

// Icons 0..n-1 hidden, the rest shown.
void HideBelowCounter(Icons& icons, std::string_view counterKey) {
    const int open = PlayerPrefs::GetInt(counterKey);
    HideOpen(icons, [open](int i) { return i < open; });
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
    // Each icon is only ever hidden here; one whose rule fails keeps its scene state.
    const int parking = PlayerPrefs::GetInt(StoreKeys::LevelUnlockedParking);
    const int obstacle = PlayerPrefs::GetInt(StoreKeys::LevelUnlockedParkingTW);
    const int fifth = PlayerPrefs::GetInt(StoreKeys::LevelUnlocked5thMode);
    const int oneTouch = PlayerPrefs::GetInt(StoreKeys::LevelUnlockedOTM);
    if (parking > kUnlockAfter || P::GetModeUnlocked(1)) Show(ObstacleModeLock, false);
    if (parking > kUnlockAfterTwoModesBack || obstacle > kUnlockAfter || P::GetModeUnlocked(2))
        Show(FifthModeLock, false);
    if (obstacle > kUnlockAfterTwoModesBack || fifth > kUnlockAfter || P::GetModeUnlocked(3))
        Show(OneTouchModeLock, false);
    if (fifth > kUnlockAfterTwoModesBack || oneTouch > kUnlockAfter || P::GetModeUnlocked(4))
        Show(PuzzleParkingLock, false);
}

void MenuLevelMaps::CheckLevelLocks() {
    HideOpen(levelLocks, [](int i) { return P::GetLevelUnlocked(i); });
}

void MenuLevelMaps::CheckLevelLocksNEW() {
    HideBelowCounter(levelLocksNEW, StoreKeys::LevelUnlockedParking);
}
void MenuLevelMaps::CheckLevelLocksTW() {
    HideBelowCounter(levelLocksTW, StoreKeys::LevelUnlockedParkingTW);
}
void MenuLevelMaps::CheckLevelLocks5thWheel() {
    HideBelowCounter(levelLocks5th, StoreKeys::LevelUnlocked5thMode);
}
void MenuLevelMaps::CheckLevelLocksOTM() {
    HideBelowCounter(levelLocksOTM, StoreKeys::LevelUnlockedOTM);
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
