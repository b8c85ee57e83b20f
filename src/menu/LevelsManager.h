// Chapter pages of a level screen. Paging is done by the menu controller;
// the two operations are kept for the buttons that name them.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class LevelsManager : public platform::Behaviour {
public:
    CARPARK_REFLECT(LevelsManager);
    std::vector<platform::Ref<platform::GameObject>> Chapters;

    void NextChapter() {}
    void PreviousChapter() {}
};
