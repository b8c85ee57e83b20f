// A scene event's way to the next level: the scene after this one in the
// build table, loaded at once without the loading screen.
#pragma once

#include "platform/core/Component.h"

class NextLevelLoader : public platform::Behaviour {
public:
    CARPARK_REFLECT(NextLevelLoader);

    void LoadNextLevel();
};
