/*
 * Rates a cleared level and reveals the stars at one-second steps. The rating is stored at once,
 * so starsEarned is right before the last star appears.
 */
#include "level/StarSystem.h"

#include "platform/core/Reflection.h"

namespace {
void Show(const platform::Ref<platform::GameObject>& star) {
    if (star) star->SetActive(true);
}
}  // namespace

void StarSystem::CalculateStars(bool isCrashOnce, float thisTime, float totalTime) {
    // The comparison is strict: of 60 s allowed, 20 s left earns 1 star, while 21 s earns 3, or 2
    // with isCrashOnce.
    if (thisTime > totalTime / 3.0f) {
        if (!isCrashOnce) {
            ThreeStars();
        } else {
            starsEarned_ = 2;
            ShowStar1();
            Invoke(&StarSystem::ShowStar2, 1.0f);
        }
    } else {
        starsEarned_ = 1;
        ShowStar1();
    }
}

void StarSystem::ThreeStars() {
    starsEarned_ = 3;
    ShowStar1();
    Invoke(&StarSystem::ShowStar2, 1.0f);
    Invoke(&StarSystem::ShowStar3, 2.0f);
}

void StarSystem::ShowStar1() { Show(Star1); }
void StarSystem::ShowStar2() { Show(Star2); }
void StarSystem::ShowStar3() { Show(Star3); }

void StarSystem::Reflect(platform::ComponentBuilder<StarSystem>& r) {
    r.FIELD(Star1);
    r.FIELD(Star2);
    r.FIELD(Star3);
    r.METHOD(ThreeStars);
}
