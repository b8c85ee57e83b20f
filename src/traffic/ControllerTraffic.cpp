/*
 * Runs the junction as a chain of one-shot timers: each opening method applies its two object
 * lists and then schedules the next, and the last one schedules the first again. A link that
 * schedules nothing would end the cycle.
 */
#include "traffic/ControllerTraffic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

using namespace platform;

void ControllerTraffic::Start() {
    Invoke(&ControllerTraffic::OpenBack, kFirst);
}

// Hiding comes second, so an object that stands in both lists ends up inactive.
void ControllerTraffic::Show(const Objects& on, const Objects& off) {
    for (const auto& o : on)
        if (o) o->SetActive(true);
    for (const auto& o : off)
        if (o) o->SetActive(false);
}

// Counted from the start, back opens at 1 s, left at 11 s, forward at 21 s, right at 31 s and back
// again at 41 s.
void ControllerTraffic::OpenBack() {
    Show(back_Enabled, back_Disabled);
    Invoke(&ControllerTraffic::OpenLeft, kPeriod);
}

void ControllerTraffic::OpenLeft() {
    Show(left_Enabled, left_Disabled);
    Invoke(&ControllerTraffic::OpenForward, kPeriod);
}

void ControllerTraffic::OpenForward() {
    Show(forward_Enabled, forward_Disabled);
    Invoke(&ControllerTraffic::OpenRight, kPeriod);
}

void ControllerTraffic::OpenRight() {
    Show(right_Enabled, right_Disabled);
    Invoke(&ControllerTraffic::OpenBack, kPeriod);
}

void ControllerTraffic::Reflect(ComponentBuilder<ControllerTraffic>& r) {
    r.FIELD(back_Enabled);
    r.FIELD(back_Disabled);
    r.FIELD(right_Enabled);
    r.FIELD(right_Disabled);
    r.FIELD(left_Enabled);
    r.FIELD(left_Disabled);
    r.FIELD(forward_Enabled);
    r.FIELD(forward_Disabled);
    r.METHOD(OpenBack);
    r.METHOD(OpenLeft);
    r.METHOD(OpenForward);
    r.METHOD(OpenRight);
}
