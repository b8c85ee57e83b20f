// Mode and level locks and the pages of the level maps, all recomputed from
// the stored progress whenever their screen is entered.
#include <string_view>

#include "menu/MainMenuNEW.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using platform::PlayerPrefs;
using P = PlayerPrefsManager;

namespace {

using Locks = std::vector<platform::Ref<platform::GameObject>>;

constexpr int kCareerLevels = 30;
constexpr int kLevelsPerCareerPage = 5;
// Open levels of the previous mode that open the next one's icon at menu start.
constexpr int kUnlockAfter = 7;
constexpr int kUnlockAfterTwoModesBack = 15;

void SetAll(Locks& locks, bool on) {
    for (auto& l : locks)
        if (l) l->SetActive(on);
}

// Every icon shown, then icon i hidden where open(i) holds.
template <typename Open>
void HideOpen(Locks& locks, Open open) {
    SetAll(locks, true);
    for (int i = 0; i < static_cast<int>(locks.size()); ++i)
        if (locks[static_cast<size_t>(i)] && open(i)) locks[static_cast<size_t>(i)]->SetActive(false);
}

// Icons 0..n-1 hidden, the rest shown.
void HideBelowCounter(Locks& locks, std::string_view counterKey) {
    const int open = PlayerPrefs::GetInt(counterKey);
    HideOpen(locks, [open](int i) { return i < open; });
}

void ShowPage(Locks& pages, int page, bool on) {
    if (page >= 0 && page < static_cast<int>(pages.size()) && pages[static_cast<size_t>(page)])
        pages[static_cast<size_t>(page)]->SetActive(on);
}

}  // namespace

void MainMenuNEW::CheckModeLocks() {
    HideOpen(modeLocks, [](int i) { return P::GetModeUnlocked(i); });
}

void MainMenuNEW::StartupModeLocks() {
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

void MainMenuNEW::CheckLevelLocks() {
    HideOpen(levelLocks, [](int i) { return P::GetLevelUnlocked(i); });
}

void MainMenuNEW::CheckLevelLocksNEW() {
    HideBelowCounter(levelLocksNEW, StoreKeys::LevelUnlockedParking);
}
void MainMenuNEW::CheckLevelLocksTW() {
    HideBelowCounter(levelLocksTW, StoreKeys::LevelUnlockedParkingTW);
}
void MainMenuNEW::CheckLevelLocks5thWheel() {
    HideBelowCounter(levelLocks5th, StoreKeys::LevelUnlocked5thMode);
}
void MainMenuNEW::CheckLevelLocksOTM() {
    HideBelowCounter(levelLocksOTM, StoreKeys::LevelUnlockedOTM);
}

void MainMenuNEW::CheckLevelMapPosition() {
    SetAll(mapContainer, false);
    const int level = P::GetSelectedLevel();
    // A level past the map (or below it) leaves every page hidden.
    if (level < 0 || level >= kCareerLevels) return;
    counter = level / kLevelsPerCareerPage;
    ShowPage(mapContainer, counter, true);
}

void MainMenuNEW::PageStep(std::vector<platform::Ref<platform::GameObject>>& pages, int& page,
                           int step, int last) {
    const int next = page + step;
    if (next < 0 || next > last) return;
    ShowPage(pages, page, false);
    ShowPage(pages, next, true);
    page = next;
}
