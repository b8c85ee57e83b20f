/*
 * Manages a prompt and two pointer objects looked up by tag. Start delays the lookup, FindPoints
 * stores and hides both pointers, and ShowPrompt later turns Point1 off and Point2 on. Leaving the
 * trigger hides the prompt but does not touch the pointers.
 */
#include "level/DeactivatePromptMessage.h"

#include "platform/core/Reflection.h"

using platform::GameObject;

void DeactivatePromptMessage::Start() {
    Invoke(&DeactivatePromptMessage::FindPoints, 1.0f);
}

void DeactivatePromptMessage::FindPoints() {
    Point1 = GameObject::FindWithTag("Point1");
    Point2 = GameObject::FindWithTag("Point2");
    if (Point1) Point1->SetActive(false);
    if (Point2) Point2->SetActive(false);
}

void DeactivatePromptMessage::OnTriggerExit(platform::Collider* other) {
    if (other && other->CompareTag("Player") && DeactivatePromptMsg) DeactivatePromptMsg->SetActive(false);
}

void DeactivatePromptMessage::ShowPrompt(bool on) {
    if (DeactivatePromptMsg) DeactivatePromptMsg->SetActive(on);
    // Hiding ends here, so the pointers keep the state that the last show gave them.
    if (!on) return;
    if (Point1) Point1->SetActive(false);
    if (Point2) Point2->SetActive(true);
}

void DeactivatePromptMessage::Reflect(platform::ComponentBuilder<DeactivatePromptMessage>& r) {
    r.FIELD(DeactivatePromptMsg);
    r.FIELD(Point1);
    r.FIELD(Point2);
    r.METHOD(FindPoints);
}
