/*
 * Applies control option 1 once per stored preferences: a nonzero key ends Start early, and
 * otherwise the key is set to 1 after the switch.
 */
#include "level/SteerControlSelector.h"

#include "platform/core/Reflection.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/StoreKeys.h"

void SteerControlSelector::Start() {
    const std::string key(StoreKeys::FirstTaimm);
    if (platform::PlayerPrefs::GetInt(key) != 0) return;
    if (GameControllerNEW* gc = _gameManager.get()) gc->controlSelectionOpt(1);
    platform::PlayerPrefs::SetInt(key, 1);
}

void SteerControlSelector::Reflect(platform::ComponentBuilder<SteerControlSelector>& r) { r.FIELD(_gameManager); }
