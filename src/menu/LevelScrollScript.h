// Scrolls a row of level buttons so that the newest open levels are in view:
// the row moves AxisValueToChange units for every ChangeAfterLevel levels.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

class LevelScrollScript : public platform::Behaviour {
public:
    CARPARK_REFLECT(LevelScrollScript);
    std::string LevelsToLookFor = "LevelUnlockedParking";
    int MinReatTransform = 5590;
    int ChangeAfterLevel = 3;
    int AxisValueToChange = 500;

    // x of the row for `openLevels` open levels.
    int RowX(int openLevels) const;

    void OnEnable() override;
};
