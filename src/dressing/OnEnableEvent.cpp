/*
 * Defers a scene event: OnEnable schedules CallEvent through Invoke, and CallEvent raises whatever
 * is attached to eventToCall.
 */
#include "dressing/OnEnableEvent.h"

#include "platform/core/Reflection.h"

void OnEnableEvent::OnEnable() { Invoke(&OnEnableEvent::CallEvent, eventDelay); }

void OnEnableEvent::CallEvent() { eventToCall.Invoke(); }

void OnEnableEvent::Reflect(platform::ComponentBuilder<OnEnableEvent>& r) {
    r.FIELD(eventDelay);
    r.FIELD(eventToCall);
    r.METHOD(CallEvent);
}
