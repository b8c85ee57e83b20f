// The win panel of the game screen: it grows in after a win with the level's
// stars and offers continue (every level but the difficulty's last), retry and
// back (the last level only).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Velkor_slidebox {

class WinPanel : public platform::Behaviour {
public:
    CARPARK_REFLECT(WinPanel);
    platform::Ref<platform::GameObject> btnBack;
    platform::Ref<platform::GameObject> btnConti;
    platform::Ref<platform::GameObject> btnRetry;
    // Fully shown; no show or hide animation is running.
    bool isShowed = false;
    bool canShow = true;
    // Stars shown by the last showHidePanel.
    int stars = 0;

    void OnEnable() override;

    // Shows the panel when hidden (with nStarGet stars), hides it when shown.
    void showHidePanel(int nStarGet);
    void OnContinueEventHandler();
    void OnRetryEventHandler();
    void OnBackHandler();
    // Hidden at once, with no animation left running (a new board is built
    // while the panel was still up: the back key left the screen).
    void reset();

private:
    void hidden();
    void showStars();
};

}  // namespace Velkor_slidebox
