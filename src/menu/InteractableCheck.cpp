#include "menu/InteractableCheck.h"

void InteractableCheck::Start() {
    button = GetComponent<platform::Button>();
    animation = GetComponent<platform::TweenAnimation>();
}

void InteractableCheck::CheckInteractable() {
    if (!button || !animation) return;
    if (button->interactable) {
        animation->DOPlay();
    } else {
        animation->DORestart();
        animation->DOPause();
    }
}
