/*
 * Defers a scene event: OnDisable schedules CallEvent through Invoke, and CallEvent raises
 * whatever is attached to eventToCall.
 */
#include "dressing/OnDisableEvent.h"

#include "platform/core/Reflection.h"

void OnDisableEvent::OnDisable() { Invoke(&OnDisableEvent::CallEvent, eventDelay); }

void OnDisableEvent::CallEvent() { eventToCall.Invoke(); }

void OnDisableEvent::Reflect(platform::ComponentBuilder<OnDisableEvent>& r) {
    r.FIELD(eventDelay);
    r.FIELD(eventToCall);
    r.METHOD(CallEvent);
}
