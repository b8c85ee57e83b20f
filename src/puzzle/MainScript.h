// The game screen's controller: the level label, the countdown, retry, the
// tip button's state, the way back to the level list and the main panel, and
// the win the target block reports (sound, interstitial, stars, progress and
// the win panel).
#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Velkor_slidebox {

class WinPanel;

class MainScript : public platform::Behaviour {
public:
    CARPARK_REFLECT(MainScript);
    static constexpr int kTimeLimit = 120;

    // Seconds left of the current level.
    int timeCount = kTimeLimit;
    platform::Ref<platform::Text> timeTxt;
    std::array<platform::Vector3, 4> corners{};
    float moveX = 0.0f;
    platform::Ref<platform::GameObject> all_level;
    platform::Ref<platform::GameObject> all_game;
    platform::Ref<platform::GameObject> panelWin;
    platform::Ref<WinPanel> winpanel;
    platform::Ref<platform::Image> mask;
    // Stars of the last win, 0 to 3.
    int lastStars = 0;

    void Start() override;
    void OnDestroy() override;

    // Builds the current level with the "slidebox" builder and starts its
    // countdown.
    void init();
    void refreshView();
    void OnRetryClick();
    // The target block has left through the exit.
    void gameWin();
    void buttonHandler(platform::GameObject* control);
    void loadLevelScene();
    void loadMainScene();
    void fadeIn(const std::string& sceneName);
    void fadeOut();

    // Stars for a win with `secondsLeft` of the limit left.
    static int starsFor(int secondsLeft);

private:
    platform::Routine waitAsecond();
    void stopCountdown();
    // The main panel of this scene brought back in place of the game screen.
    void showMainPanel();
    platform::Coroutine countdown_;
    bool counting_ = false;
};

}  // namespace Velkor_slidebox
