/*
 * Times the opening of the level menu scene and handles the way out of it. Start queues two
 * delayed calls, the preselection first and the removal of the loading overlay after it.
 * BacktoMainMenu starts an asynchronous scene load and keeps its handle in leaving_ to tell
 * whether one is still running.
 */
#include "puzzle/MediumDifficultyStart.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "puzzle/GameManager.h"
#include "puzzle/LevelMenu.h"
#include "store/GameModes.h"
#include "store/StoreKeys.h"

namespace Velkor_slidebox {

using namespace platform;

void MediumDifficultyStart::Start() {
    // The preselection comes 0.8 s before the overlay is lifted, so the change of difficulty
    // happens while the overlay still covers it.
    Invoke(&MediumDifficultyStart::preselect, 0.2f);
    Invoke(&MediumDifficultyStart::hideLoading, 1.0f);
}

void MediumDifficultyStart::preselect() {
    if (_levelMenu) _levelMenu->selectDifficulty(_parameter.get());
}

void MediumDifficultyStart::hideLoading() {
    if (_loadingScreen) _loadingScreen->SetActive(false);
}

void MediumDifficultyStart::BacktoMainMenu() {
    // Further presses are ignored while the load is running, so the menu is not loaded twice.
    if (leaving_ && !leaving_->isDone()) return;
    GameManager::getInstance()->playSfx("click");
    GameManager::getInstance()->stopBGMusic();
    const bool lowEnd = PlayerPrefs::GetInt(StoreKeys::LowEndDevice) == 1;
    leaving_ = SceneManager::LoadSceneAsync(lowEnd ? GameScenes::LowEndMenu : GameScenes::Menu);
    if (_loadingScreen) _loadingScreen->SetActive(true);
}

void MediumDifficultyStart::Reflect(platform::ComponentBuilder<MediumDifficultyStart>& r) {
    r.FIELD(_levelMenu);
    r.FIELD(_parameter);
    r.FIELD(_loadingScreen);
    r.METHOD(BacktoMainMenu);
}

void PuzzleGameplay::Reflect(platform::ComponentBuilder<PuzzleGameplay>& r) {
    r.FIELD(_tutorialPanel);
}

}  // namespace Velkor_slidebox
