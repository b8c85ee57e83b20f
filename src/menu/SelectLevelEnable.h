// Marks the last open level of a level row: its button gets the highlighted
// picture and a dark label, every other button the normal look.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"

class SelectLevelEnable : public platform::Behaviour {
public:
    CARPARK_REFLECT(SelectLevelEnable);
    // Button objects, each with an Image and a Text on a child.
    std::vector<platform::Ref<platform::GameObject>> levelButtons;
    std::shared_ptr<platform::Sprite> highlightedSprite;
    std::shared_ptr<platform::Sprite> normalSprite;
    // The stored counter of open levels to read.
    std::string PlayerPrefLevelText = "LevelUnlockedParking";

    void Start() override;
    void HighlightLastLevel();
};
