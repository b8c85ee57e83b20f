// The tip panel of the game screen: it slides in over the board, shows the
// tips left and, on confirmation, spends one to take the first obstacle block
// off the board.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace Velkor_slidebox {

class TipPanel : public platform::Behaviour {
public:
    CARPARK_REFLECT(TipPanel);
    platform::Ref<platform::GameObject> bg;
    // World x of bg when the panel was last opened: its resting place.
    float startX = 0.0f;
    bool isShowed = false;
    bool canShow = true;
    bool canTick = true;
    int n = 0;
    platform::Ref<platform::Text> lb_notip;
    platform::Ref<platform::GameObject> btnYes;
    platform::Ref<platform::GameObject> btnNo;

    void OnEnable() override;
    void Update() override;

    void showTipPanel();
    void yesHandler();
    void noHandler();
    void showOrHideTipPanel();
    // One tip: the first obstacle block of the board removed.
    void showTip();
    // Closed at once (the back key left the screen while it was open).
    void reset();

private:
    void refreshCount();
    void hidden();
};

}  // namespace Velkor_slidebox
