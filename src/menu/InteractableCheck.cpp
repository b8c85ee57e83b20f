/*
 * Matches a tween to its button's state when CheckInteractable is called; nothing here polls for
 * changes.
 */
#include "menu/InteractableCheck.h"

#include "platform/core/Reflection.h"

void InteractableCheck::Start() {
    button = GetComponent<platform::Button>();
    animation = GetComponent<platform::TweenAnimation>();
}

void InteractableCheck::CheckInteractable() {
    if (!button || !animation) return;
    if (button->interactable) {
        animation->DOPlay();
    } else {
        // Restarting rewinds the tween and pausing holds it there; the reverse order would leave
        // it running.
        animation->DORestart();
        animation->DOPause();
    }
}

void InteractableCheck::Reflect(platform::ComponentBuilder<InteractableCheck>& r) {
    r.FIELD(button);
    r.FIELD(animation);
    r.METHOD(CheckInteractable);
}
