/*
 * Blinks a list of objects through two methods that schedule each other, so the single call in
 * Start keeps the cycle going.
 */
#include "dressing/redONOFF.h"

#include "platform/core/Reflection.h"

void redONOFF::Start() { LightsOn(); }

// Each further call from elsewhere would start another chain beside the running one.
void redONOFF::LightsOn() {
    SetAll(true);
    Invoke(&redONOFF::LightsOff, kHalfPeriod);
}

void redONOFF::LightsOff() {
    SetAll(false);
    Invoke(&redONOFF::LightsOn, kHalfPeriod);
}

void redONOFF::SetAll(bool on) {
    for (auto& l : Lights)
        if (l) l->SetActive(on);
}

void redONOFF::Reflect(platform::ComponentBuilder<redONOFF>& r) {
    r.FIELD(Lights);
    r.METHOD(LightsOn);
    r.METHOD(LightsOff);
}
