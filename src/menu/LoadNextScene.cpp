#include "menu/LoadNextScene.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/StoreKeys.h"

namespace {
constexpr int kMenuIndex = 1;
}  // namespace

void LoadNextScene::Start() {
    platform::SceneManager::LoadSceneAsync(MenuIndex());
}

int LoadNextScene::MenuIndex() const {
    const bool lowEnd = platform::PlayerPrefs::GetInt(StoreKeys::LowEndDevice) == 1 || isLowEndTest;
    return lowEnd ? LowEndMenuIndex : kMenuIndex;
}

void LoadNextScene::Reflect(platform::ComponentBuilder<LoadNextScene>& r) {
    r.FIELD(isLowEndTest);
    r.FIELD(LowEndMenuIndex);
}
