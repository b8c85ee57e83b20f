// The puzzle's level menu: a difficulty panel over the list of level buttons
// of that difficulty, with their locks; a chosen level slides the game screen
// in and builds its board.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

namespace Velkor_slidebox {

class LevelMenu : public platform::Behaviour {
public:
    CARPARK_REFLECT(LevelMenu);
    // The template level button; its parent holds the list.
    platform::Ref<platform::GameObject> levelButton;
    platform::Ref<platform::Image> mask;
    bool enableLock = true;
    // Layout of the list: buttons per row and the step between buttons.
    int columns = 10;
    platform::Vector2 buttonStep = platform::Vector2(110, -110);

    platform::Ref<platform::GameObject> difficultPanel;
    platform::Vector3 middlestart;
    platform::Ref<platform::GameObject> mainContainer;
    platform::Ref<platform::GameObject> controlbar;
    platform::Ref<platform::GameObject> btnDiff;
    platform::Ref<platform::GameObject> all_mainMenu;
    platform::Ref<platform::GameObject> all_level;
    platform::Ref<platform::GameObject> all_game;
    std::array<platform::Vector3, 4> corners{};
    float moveX = 0.0f;
    float moveY = 0.0f;
    std::vector<platform::Ref<platform::GameObject>> buttonArray;
    platform::Ref<platform::Transform> btnParent;

    void OnEnable() override;
    void Start() override;

    void selectDifficulty(platform::GameObject* g);
    void clickLevel(platform::GameObject* tbtn);
    void chooseDiff();
    void continueLevel();
    void backMain();
    void refreshView();
    void refreshLevel();
    void loadGameScene();
    void loadMainScene();
    void move(float dis);

    // The level index continue opens: the unlocked one of the difficulty,
    // kept below its level count.
    static int continueIndex();

private:
    platform::Routine measure();
    void buildButtons();
    // The list slides out to the left and the game screen in; the board is
    // built when the list has arrived.
    void openGame();
};

}  // namespace Velkor_slidebox
