// The star display of the clear panel: three star objects, hidden until the
// result of a cleared level shows them one after the other.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class StarSystem : public platform::Behaviour {
public:
    CARPARK_REFLECT(StarSystem);
    platform::Ref<platform::GameObject> Star1;
    platform::Ref<platform::GameObject> Star2;
    platform::Ref<platform::GameObject> Star3;

    // thisTime: seconds left; totalTime: seconds allowed. More than a third
    // of the time left earns 3 stars, or 2 when a rewind was used; otherwise 1.
    void CalculateStars(bool isCrashOnce, float thisTime, float totalTime);
    void ThreeStars();

    // The stars shown by the last CalculateStars (0 before it).
    int starsEarned() const { return starsEarned_; }

    void ShowStar1();
    void ShowStar2();
    void ShowStar3();

private:
    int starsEarned_ = 0;
};
