// The container of the one-touch levels: when it is created it closes every
// level, opens the one stored under "SelectedLevel_OTD", puts the
// destination marker on that level's destination point and hands the start
// point and the level to the controller (before the controller's first frame).
#pragma once

#include <vector>

#include "onetouch/OTD_Level.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

class OTD_GameController;

class OTD_LevelController : public platform::Behaviour {
public:
    CARPARK_REFLECT(OTD_LevelController);
    platform::Ref<OTD_GameController> gameController;
    std::vector<platform::Ref<OTD_Level>> allLevels;
    platform::Ref<platform::GameObject> LevelCompleteObject;
    platform::Ref<platform::Transform> instPoint;
    platform::Ref<platform::Transform> destPoint;
    platform::Ref<OTD_Level> selectedLevel;

    void Awake() override;
    // The editing aid: allLevels from the children in order, child i renamed
    // "i_Level_OTD", and the scene's controller.
    void Reset();

    // The level index to open for a stored value: the stored index when the
    // list holds it, else the nearest end of the list (-1 for an empty list).
    int LevelIndexFor(int stored) const;
};
