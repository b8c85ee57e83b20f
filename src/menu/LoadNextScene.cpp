/*
 * Chooses a menu scene from the stored device tier, starts loading it in the background and turns
 * the load's progress into a bar fill and a percentage. Start keeps the operation that Update then
 * reads.
 */
#include "menu/LoadNextScene.h"

#include <algorithm>
#include <string>

#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/StoreKeys.h"

namespace {
constexpr int kMenuIndex = 1;
}  // namespace

void LoadNextScene::Start() {
    load_ = platform::SceneManager::LoadSceneAsync(MenuIndex());
    ShowProgress(0.0f);
}

void LoadNextScene::Update() {
    // A finished load counts as 1 whatever its progress reports.
    if (load_) ShowProgress(load_->isDone() ? 1.0f : load_->progress());
}

void LoadNextScene::ShowProgress(float progress) {
    // A scene load waits at 0.9 for its activation: that is the end of the reading.
    const float shown = std::clamp(progress / 0.9f, 0.0f, 1.0f);
    if (platform::Image* bar = progressBar.get()) bar->SetFillAmount(shown);
    // Adding 0.5 rounds to the nearest percent: progress 0.6 becomes 0.667 and reads 67%.
    if (platform::Text* label = progressText.get())
        label->text = "LOADING " + std::to_string(static_cast<int>(shown * 100.0f + 0.5f)) + "%";
}

int LoadNextScene::MenuIndex() const {
    const bool lowEnd = platform::PlayerPrefs::GetInt(StoreKeys::LowEndDevice) == 1 || isLowEndTest;
    return lowEnd ? LowEndMenuIndex : kMenuIndex;
}

void LoadNextScene::Reflect(platform::ComponentBuilder<LoadNextScene>& r) {
    r.FIELD(isLowEndTest);
    r.FIELD(LowEndMenuIndex);
    r.FIELD(progressBar);
    r.FIELD(progressText);
}
