// A picture on a canvas: a sprite tinted by the colour, drawn whole or
// partly filled. The fill amount always reads within 0..1, however it was
// set (a bar fed distance over range may go past either end).
#pragma once

#include <memory>

#include "platform/core/Reflect.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Sprite;
struct UiTypes;

class Image : public Graphic {
public:
    CARPARK_REFLECT(Image);
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin360 { Bottom, Right, Top, Left };

    std::shared_ptr<Sprite> sprite;
    // Shown instead of `sprite` while set (a sprite-swap transition sets it).
    std::shared_ptr<Sprite> overrideSprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;

    float fillAmount() const;
    void SetFillAmount(float amount);
    const std::shared_ptr<Sprite>& activeSprite() const {
        return overrideSprite ? overrideSprite : sprite;
    }
    // Sizes the rect to the sprite's pixel size.
    void SetNativeSize();

private:
    friend struct UiTypes;
    float fillAmount_ = 1.0f;
};

}  // namespace platform
