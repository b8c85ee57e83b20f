// Runs a button's tween animation only while the button is interactable;
// otherwise the animation rests at its start.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"

class InteractableCheck : public platform::Behaviour {
public:
    CARPARK_REFLECT(InteractableCheck);
    // Found on the same object when the component starts.
    platform::Ref<platform::Button> button;
    platform::Ref<platform::TweenAnimation> animation;

    void Start() override;
    void CheckInteractable();
};
