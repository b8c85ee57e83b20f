/*
 * Any collider entering shows the text and schedules HideText, which checks the reference again
 * because it runs later.
 */
#include "level/TextGenOnCollider.h"

#include "platform/core/Reflection.h"

void TextGenOnCollider::OnTriggerEnter(platform::Collider*) {
    if (!BarrierText) return;
    BarrierText->SetActive(true);
    Invoke(&TextGenOnCollider::HideText, kShowFor);
}

void TextGenOnCollider::HideText() {
    if (BarrierText) BarrierText->SetActive(false);
}

void TextGenOnCollider::Reflect(platform::ComponentBuilder<TextGenOnCollider>& r) {
    r.FIELD(BarrierText);
    r.METHOD(HideText);
}
