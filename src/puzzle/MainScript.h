// The game screen's controller: builds the board and takes the win that the
// target block reports. (The screen's timer, panels and buttons come with the
// full game screen.)
#pragma once

#include "platform/core/Component.h"

namespace Velkor_slidebox {

class MainScript : public platform::Behaviour {
public:
    CARPARK_REFLECT(MainScript);
    int timeCount = 120;

    void Start() override;
    void OnDestroy() override;

    // Builds the current level with the "slidebox" builder.
    void init();
    // The target block has left through the exit.
    void gameWin();
};

}  // namespace Velkor_slidebox
