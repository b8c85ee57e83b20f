/*
 * Swaps two groups of objects as the player enters and leaves. Both handlers go through Show,
 * which gives ToOFF the opposite state to ToON.
 */
#include "level/CarBlueprint.h"

#include "platform/core/Reflection.h"

void CarBlueprint::OnTriggerEnter(platform::Collider* other) {
    if (other && other->CompareTag("Player")) Show(true);
}

void CarBlueprint::OnTriggerExit(platform::Collider* other) {
    if (other && other->CompareTag("Player")) Show(false);
}

void CarBlueprint::Show(bool inside) {
    for (auto& o : ToOFF)
        if (o) o->SetActive(!inside);
    if (ToON) ToON->SetActive(inside);
}

void CarBlueprint::Reflect(platform::ComponentBuilder<CarBlueprint>& r) {
    r.FIELD(ToOFF);
    r.FIELD(ToON);
}
