// The picture on the minimum-vehicle panel: which vehicle a level needs,
// chosen from the level's build index.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

class RequiredCarSprites : public platform::Behaviour {
public:
    CARPARK_REFLECT(RequiredCarSprites);
    platform::Ref<platform::Image> CarImage;
    // One picture per vehicle index.
    std::vector<std::shared_ptr<platform::Sprite>> CarSprite;

    // The picture index for a level's build index, or -1 for a level that
    // names no vehicle.
    static int PictureFor(int levelnumber);
    void ApplySprite(int levelnumber);
};
