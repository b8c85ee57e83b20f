// Snaps a horizontal row of buttons: finds the button nearest the centre
// mark each frame and, while the player is not dragging, glides the row so
// that button comes to the centre.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

class ScrollRectSnap : public platform::Behaviour {
public:
    CARPARK_REFLECT(ScrollRectSnap);
    platform::Ref<platform::RectTransform> panel;
    std::vector<platform::Ref<platform::Button>> bttn;
    platform::Ref<platform::RectTransform> center;
    // How fast the row closes on its target: the share of the remaining way
    // covered per second (as a lerp factor times the frame time).
    float snapSpeed = 10.0f;

    // Runtime.
    std::vector<float> distance;
    bool dragging = false;
    int bttnDistance = 0;
    int minButtonNum = 0;

    void Start() override;
    void Update() override;

    void StartDrag();
    void EndDrag();

private:
    void LerpToBttn(float targetX);
};
