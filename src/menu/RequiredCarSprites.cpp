/*
 * Turns a level's build index into a picture number through a fixed table, then puts that picture
 * on the panel's image.
 */
#include "menu/RequiredCarSprites.h"

#include "platform/core/Reflection.h"

int RequiredCarSprites::PictureFor(int levelnumber) {
    // Build indices 2-26 in groups of three and two levels per vehicle.
    struct Range {
        int first, last, picture;
    };
    // Both ends are included: level 8 lies in 7 to 9 and gives picture 2, while levels 1 and 27
    // match no row and give -1.
    static constexpr Range kRanges[] = {{2, 4, 0},   {5, 6, 1},   {7, 9, 2},   {10, 11, 3},
                                        {12, 14, 4}, {15, 16, 5}, {17, 19, 6}, {20, 21, 7},
                                        {22, 24, 8}, {25, 26, 9}};
    for (const Range& r : kRanges)
        if (levelnumber >= r.first && levelnumber <= r.last) return r.picture;
    return -1;
}

void RequiredCarSprites::ApplySprite(int levelnumber) {
    const int picture = PictureFor(levelnumber);
    // For a level without a vehicle, or a picture missing from the list, the image keeps its
    // previous sprite.
    if (picture < 0 || !CarImage || picture >= static_cast<int>(CarSprite.size())) return;
    CarImage->sprite = CarSprite[static_cast<size_t>(picture)];
}

void RequiredCarSprites::Reflect(platform::ComponentBuilder<RequiredCarSprites>& r) {
    r.FIELD(CarImage);
    r.FIELD(CarSprite);
    r.METHOD(ApplySprite);
}
