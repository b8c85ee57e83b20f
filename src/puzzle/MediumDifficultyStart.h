// Opens the level menu on a chosen difficulty a moment after the scene starts,
// lifts the loading overlay, and leads back to the driving game's menu.
#pragma once

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <memory>

namespace Velkor_slidebox {

class LevelMenu;

class MediumDifficultyStart : public platform::Behaviour {
public:
    CARPARK_REFLECT(MediumDifficultyStart);
    platform::Ref<LevelMenu> _levelMenu;
    // The difficulty button whose difficulty is preselected.
    platform::Ref<platform::GameObject> _parameter;
    platform::Ref<platform::GameObject> _loadingScreen;

    void Start() override;
    void BacktoMainMenu();

private:
    void preselect();
    void hideLoading();
    std::shared_ptr<platform::AsyncOperation> leaving_;
};

// Holds the scene's tutorial panel; it has no behaviour of its own.
class PuzzleGameplay : public platform::Behaviour {
public:
    CARPARK_REFLECT(PuzzleGameplay);
    platform::Ref<platform::GameObject> _tutorialPanel;
};

}  // namespace Velkor_slidebox
