/*
 * Stops the game for a prompt on trigger entry and undoes that in Resume. The isOnce flag is the
 * gate: Start sets it, and Resume clears it so later entries are ignored.
 */
#include "level/BrakeCollider.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

void BrakeCollider::Start() { isOnce = true; }

void BrakeCollider::OnTriggerEnter(platform::Collider*) {
    if (!isOnce) return;
    if (BrakeTutorialPanel) BrakeTutorialPanel->SetActive(true);
    // The time scale is global, so all scaled game time stands still until Resume restores it.
    platform::Time::timeScale = 0.0f;
    if (BrakeBtn) BrakeBtn->DOPlay();
}

void BrakeCollider::Resume() {
    isOnce = false;
    // The prompt goes with the button that answers it.
    if (BrakeTutorialPanel) BrakeTutorialPanel->SetActive(false);
    platform::Time::timeScale = 1.0f;
    if (BrakeBtn) BrakeBtn->DOKill();
}

void BrakeCollider::Reflect(platform::ComponentBuilder<BrakeCollider>& r) {
    r.FIELD(BrakeTutorialPanel);
    r.FIELD(BrakeBtn);
    r.FIELD(isOnce);
    r.METHOD(Resume);
}
